#pragma once

#include <cstdint>

#include "dsp_collection/synthesis/PitchRange.h"
#include "dsp_collection/synthesis/ResetRequest.h"
#include "dsp_collection/synthesis/SharedTableHold.h"

namespace DspCollection
{
    /**
        A sawtooth, or a pulse made of two sawtooths, on a 32-bit phase (2^32 per cycle). The raw
        sawtooth is the phase as a signed number; within two samples on either side of each of
        its jumps the step residual of stepResidualTable takes the edge off (subtracted before the
        jump, added after it), and a one-pole output filter (unity gain at DC) lifts the high
        frequencies back. Pitch and pulse width glide linearly toward the values of each block.
    */
    class SawPulseOscillator
    {
    public:
        /** Acquires the step residual table; pitches from fA to fB at sample rate sr, limited
            to 6.11e-5 sr ... 0.333 sr. */
        SawPulseOscillator (float fA, float fB, float sr);

        SawPulseOscillator (const SawPulseOscillator&) = delete;
        SawPulseOscillator& operator= (const SawPulseOscillator&) = delete;

        /** Gives the table back; the oscillator processes nothing afterwards. */
        void release() { residual.release(); }

        /** Pulse for n above 0, else sawtooth. */
        void setPulseMode (int n) noexcept { pulseMode = n > 0; }

        /** Jumps to phase x cycles (limited to [0, 1]) at the start of the next block. */
        void setResetPhase (float x) noexcept { resetRequest.setResetPhase (x); }

        /** Writes count samples (about -1 ... 1); pulseWidth (0 ... 1) is the pulse's
            share of the cycle at its high level; phaseModulation holds count phase offsets. */
        void process (float* out, int count, float s, float pitch, float pulseWidth,
                      const std::int32_t* phaseModulation) noexcept;

    private:
        /** The phase q of a rising sawtooth as a value from -2^31 to 2^31, with its edge taken
            off within two samples of the jump; reciprocalNow is 2^49/inc. */
        float _corrected (std::int32_t q, std::uint32_t inc, std::int64_t reciprocalNow, const float* table) const noexcept;

        SharedTableHold<float> residual;
        PitchRange pitchRange;
        ResetRequest resetRequest;
        std::uint32_t phase = 0;
        std::uint32_t increment = 0;
        std::int32_t reciprocal = 2147483647;
        std::int32_t pulseOffset = -(1 << 30);
        float outputState = 0.0f;
        bool pulseMode = false;
    };
}
