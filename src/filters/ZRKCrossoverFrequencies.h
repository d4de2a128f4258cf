#pragma once

#include <algorithm>

/**
    The two crossover frequencies of the three-band split. The high crossover is kept at least
    an octave above the low one and, when it is, at most 22050 Hz; the low one is used as given.
*/
struct ZRKCrossoverFrequencies
{
    /** Applies the ordering rule to the owner's two frequencies (Hz). */
    ZRKCrossoverFrequencies (float lowHz, float highHz) noexcept
        : low (lowHz),
          high (highHz < 2.0f * lowHz ? 2.0f * lowHz : std::min (highHz, maxHighHz))
    {
    }

    /** The ceiling of the high crossover when it is not raised to twice the low one. */
    static constexpr float maxHighHz = 22050.0f;

    float low;
    float high;
};
