#pragma once

#include <array>
#include <cstddef>

#include "filters/ZRKMorphFilterType.h"

/**
    The vowel tables of the morph filter's formant types (16 to 20): frequency multiples of the
    cutoff by morph position and input amplitudes by smoothed morph, each given at the five
    quarter points 0, 0.25, 0.5, 0.75 and 1 and interpolated linearly between them.
*/
namespace ZRKMorphFormants
{
    /** Values at the morph positions 0, 0.25, 0.5, 0.75 and 1. */
    using Quarters = std::array<float, 5>;

    /**
        Linear interpolation between the quarter points; below 0 and above 1 the first and the
        last quarter's straight lines continue.
    */
    inline float interpolate (const Quarters& points, float position) noexcept
    {
        const auto scaled = 4.0f * position;
        const auto segment = scaled < 1.0f ? 0 : (scaled >= 3.0f ? 3 : static_cast<int> (scaled));
        const auto t = scaled - static_cast<float> (segment);
        const auto a = points[static_cast<std::size_t> (segment)];
        const auto b = points[static_cast<std::size_t> (segment + 1)];
        return a + (b - a) * t;
    }

    /** Frequency multiples of sections 0 to 4 of type 16 ("Mid Vowel"). */
    extern const std::array<Quarters, 5> midVowelFrequencies;

    /** Input amplitudes of sections 1 to 4 of type 16 (linear). */
    extern const std::array<Quarters, 4> midVowelAmplitudes;

    /** Frequency multiples of sections 0 to 4 of type 17 ("Low Vowel"). */
    extern const std::array<Quarters, 5> lowVowelFrequencies;

    /** Input amplitudes of sections 1 to 4 of type 17 (linear). */
    extern const std::array<Quarters, 4> lowVowelAmplitudes;

    /** Frequency multiples of the three pairs of formant pair types (index type - ZRKMorphFilterType::formantPairsA). */
    extern const std::array<std::array<Quarters, 3>, 3> pairFrequencies;

    /** Amplitudes A1 and A2 of the second and third pair of types 18, 19 and 20. */
    extern const std::array<std::array<Quarters, 2>, 3> pairAmplitudes;

    /** The response types of the three pairs of types 18, 19 and 20. */
    extern const std::array<std::array<int, 3>, 3> pairResponseTypes;

    /** The five formant Qs at the normalised resonance rho (0 at r = 0.707, 1 at r = 6). */
    float formantQ (int formantIndex, float rho) noexcept;

    /**
        Input weight of formant section k (1 to 4) of type 16 at smoothed morph g: the amplitude,
        pulled towards 1 by up to one eighth as the resonance rises from 0.707 to 6.
    */
    inline float midVowelWeight (int k, float g, float resonance) noexcept
    {
        const auto pull = 0.125f * (resonance - 0.707f) / 5.293f;
        return interpolate (midVowelAmplitudes[static_cast<std::size_t> (k - 1)], g) * (1.0f - pull) + pull;
    }

    /** Input weight of formant section k (1 to 4) of type 17 at smoothed morph g. */
    inline float lowVowelWeight (int k, float g) noexcept
    {
        return interpolate (lowVowelAmplitudes[static_cast<std::size_t> (k - 1)], g);
    }

    /** Input weights of the second and third pair of types 18 to 20 at smoothed morph g. */
    inline std::array<float, 2> pairWeights (int type, float g) noexcept
    {
        const auto& amplitudes = pairAmplitudes[static_cast<std::size_t> (type - ZRKMorphFilterType::formantPairsA)];
        return { 0.125f + 0.875f * interpolate (amplitudes[0], g),
                 0.25f + 0.75f * interpolate (amplitudes[1], g) };
    }
}
