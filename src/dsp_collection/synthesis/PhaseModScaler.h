#pragma once

#include <cstdint>

namespace DspCollection
{
    /**
        Turns a float modulation signal into integer phase offsets (2^32 per cycle) for the
        phase-accumulator oscillators, through a bilinear one-pole lowpass: at DC an input of 1
        at gain 1 gives 2^34, four cycles, and offsets of any size wrap modulo one cycle. The gain
        glides linearly toward the value of each block.
    */
    class PhaseModScaler
    {
    public:
        /** A lowpass at cutoffFrequency (at least 5 Hz) for sample rate sr. */
        PhaseModScaler (float sr, float cutoffFrequency);

        /** Writes count offsets for in, at gain (1e-8 ... 1); a count of zero or less does nothing. */
        void process (const float* in, std::int32_t* out, int count, float s, float gain) noexcept;

    private:
        float gainValue = 0.0f;
        float state = 0.0f;
        float scaledCoefficient;
        float pole;
    };
}
