#pragma once

#include <cstdint>

#include "dsp_collection/synthesis/PitchRange.h"
#include "dsp_collection/synthesis/ResetRequest.h"
#include "dsp_collection/synthesis/SharedTableHold.h"

namespace DspCollection
{
    /**
        A cosine oscillator on a 32-bit phase (2^32 per cycle) read from cosineTable, with
        self-feedback of its previous table value into the phase. Its output is either audio or a
        phase offset for another oscillator. Pitch, amplitude and feedback glide linearly toward
        the values of each block, by the fraction s of the distance per sample.
    */
    class SineOperator
    {
    public:
        /** Acquires the cosine table; pitches from fA to fB at sample rate sr. */
        SineOperator (float fA, float fB, float sr);

        SineOperator (const SineOperator&) = delete;
        SineOperator& operator= (const SineOperator&) = delete;

        /** Gives the table back; the operator processes nothing afterwards. */
        void release() { cosine.release(); }

        /** Jumps to phase x cycles (limited to [0, 1]) at the start of the next block. */
        void setResetPhase (float x) noexcept { resetRequest.setResetPhase (x); }

        /**
            Writes (or, when add is true, adds) count audio samples of the amplitude (1e-8 ... 1)
            times the cosine; feedback (0 ... 1) adds up to about 0.157 cycle per full-scale value
            to the phase; phaseModulation holds count phase offsets.
        */
        void process (float* out, int count, float s, float pitch, float amplitude, float feedback,
                      const std::int32_t* phaseModulation, bool add) noexcept;

        /** As process, with phase offsets for another oscillator as output: amplitude 1 (the
            most) deviates by about 8 cycles, wrapping modulo 2^32. */
        void processPhase (std::int32_t* out, int count, float s, float pitch, float amplitude, float feedback,
                           const std::int32_t* phaseModulation, bool add) noexcept;

    private:
        /** The shared sample loop: glides pitch and feedback, reads the table and hands each
            value, with its index, to emit, which writes it and steps its own amplitude. */
        template <typename Emit>
        void _run (int count, float s, float pitch, float feedback, const std::int32_t* phaseModulation, Emit&& emit) noexcept;

        SharedTableHold<std::int16_t> cosine;
        PitchRange pitchRange;
        ResetRequest resetRequest;
        std::uint32_t phase = 0;
        std::uint32_t increment = 0;
        std::int32_t integerAmplitude = 0;
        std::int32_t feedbackAmount = 0;
        std::int32_t lastTableValue = 0;
        float amplitudeValue = 0.0f;
    };
}
