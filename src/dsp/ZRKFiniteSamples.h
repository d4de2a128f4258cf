#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

/**
    Keeps NaNs and infinities out of a signal: one branch-free pass tells whether a run of samples
    is all finite, and only a run that is not is walked again to silence the bad samples.
*/
struct ZRKFiniteSamples
{
    /** True when every one of numSamples samples is finite. */
    static bool areAllFinite (const float* samples, int numSamples) noexcept
    {
        // A float is finite when its exponent bits are not all set, so the largest magnitude's
        // bit pattern decides for the whole run (an integer maximum, which vectorises).
        constexpr std::uint32_t magnitudeBits = 0x7fffffffu, exponentBits = 0x7f800000u;
        std::uint32_t largest = 0;

        for (int i = 0; i < numSamples; ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof (bits));
            largest = std::max (largest, bits & magnitudeBits);
        }

        return largest < exponentBits;
    }

    /** Replaces every non-finite sample by silence; true when there was one. */
    static bool silenceNonFinite (float* samples, int numSamples) noexcept
    {
        if (areAllFinite (samples, numSamples))
            return false;

        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;

        return true;
    }
};
