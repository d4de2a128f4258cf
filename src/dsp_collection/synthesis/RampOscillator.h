#pragma once

#include <cstdint>

#include "dsp_collection/synthesis/PitchRange.h"
#include "dsp_collection/synthesis/ResetRequest.h"

namespace DspCollection
{
    /**
        The bare 32-bit phase as a naive ramp from -1 to 1. When the higher frequency is at most
        0.0038 sr the oscillator runs in low-rate mode: its increment carries 8 more fractional
        bits, for 256 times finer steps at sub-audio frequencies (down to 1e-7 sr).
    */
    class RampOscillator
    {
    public:
        /** Pitches from fA to fB at sample rate sr. */
        RampOscillator (float fA, float fB, float sr);

        /** Jumps to phase x cycles (limited to [0, 1]) at the start of the next block. */
        void setResetPhase (float x) noexcept { resetRequest.setResetPhase (x); }

        /** Writes count samples; the pitch glides by the fraction s per sample;
            phaseModulation holds count phase offsets. */
        void process (float* out, int count, float s, float pitch, const std::int32_t* phaseModulation) noexcept;

        /** True in low-rate mode. */
        bool isLowRate() const noexcept { return lowRate; }

    private:
        bool lowRate;
        PitchRange pitchRange;
        ResetRequest resetRequest;
        std::uint32_t phase = 0;
        std::uint32_t increment = 0;
    };
}
