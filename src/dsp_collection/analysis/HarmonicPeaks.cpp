/*
 * Two estimators walk up a harmonic series and share one peak search around each expected bin. The
 * first measures twelve harmonics and decides from their magnitudes which multiple of half the
 * candidate is the fundamental. The second measures how far the partials stretch from exact
 * multiples, feeding its estimate back into later searches. In both, a search that runs off the
 * spectrum ends the walk, and the result rests on the harmonics measured so far.
 */
#include "dsp_collection/analysis/HarmonicPeaks.h"

#include <limits>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/arrays/Reductions.h"

namespace DspCollection
{
    namespace
    {
        constexpr float lowerSearchFactor = 0.95f;
        constexpr float upperSearchFactor = 1.05f;
        constexpr int octaveHarmonics = 12;

        /** The integer part of a rounded bin position, saturating where the conversion would be
            undefined; a position that rounds to 0 or below (or NaN) gives 0. */
        int _roundedBin (float position)
        {
            const float rounded = position + 0.5f;

            if (! (rounded > 0.0f))
                return 0;

            if (rounded >= static_cast<float> (std::numeric_limits<int>::max()))
                return std::numeric_limits<int>::max();

            return static_cast<int> (rounded);
        }

        /** Outcome of one harmonic's search. */
        enum class Search { skipped, found, beyondSpectrum };

        /** Searches within 5 % of the expected bin; on success bin is the largest magnitude. */
        Search _searchHarmonic (const float* magnitude, int h, float expectedBin, int& bin)
        {
            // An expected bin of 100 is searched from 95 to 105. Expected positions below about
            // 0.53 round to a lower edge of 0 and are skipped.
            const int lo = _roundedBin (expectedBin * lowerSearchFactor);

            if (lo <= 0)
            {
                bin = 0;
                return Search::skipped;
            }

            const int hi = _roundedBin (expectedBin * upperSearchFactor);
            // The range includes hi when it fits and otherwise stops at bin h - 1. If lo is
            // already h or more, the width is zero or negative.
            const long long width = hi < h ? static_cast<long long> (hi) - lo + 1 : static_cast<long long> (h) - lo;

            if (width <= 0)
            {
                bin = h - 1;
                return Search::beyondSpectrum;
            }

            bin = lo + vectorArgMax (magnitude + lo, static_cast<int> (width));
            return Search::found;
        }
    }

    int correctHarmonicOctave (const float* magnitude, int n, float candidate)
    {
        const int h = n / 2;
        int bin[octaveHarmonics + 1] = {};
        float P[octaveHarmonics + 1] = {};
        // The grid is spaced at half the candidate, so index 2 is the candidate itself, 1 the
        // octave below, 4 the octave above and 6 three times the candidate. For n = 1024 and a
        // candidate of 0.125 the step is 64 bins.
        const float step = static_cast<float> (n) * (candidate * 0.5f);
        float expected = 0.0f;

        for (int m = 1; m <= octaveHarmonics; ++m)
        {
            expected += step;
            const Search result = _searchHarmonic (magnitude, h, expected, bin[m]);

            if (result == Search::beyondSpectrum)
            {
                // Their magnitudes stay 0 in P, so these harmonics add nothing to the sums below.
                for (int rest = m; rest <= octaveHarmonics; ++rest)
                    bin[rest] = h - 1;

                break;
            }

            if (result == Search::found)
                P[m] = magnitude[bin[m]];
        }

        const float even = P[2] + P[4] + P[6] + P[8] + P[10] + P[12];

        // True when harmonics 1, 3 and 5 together exceed a tenth of the even sum: energy between
        // the candidate's own harmonics points to a fundamental at half of it.
        if (P[1] + even + P[3] + P[5] > 1.1f * even)
            return bin[1];

        // Over nine tenths of the even sum on every second harmonic of the candidate means the
        // fundamental is twice as high. The next test does the same for every third.
        if (P[4] + P[8] + P[12] > 0.9f * even)
            return bin[4];

        if (P[6] + P[12] > 0.9f * even)
            return bin[6];

        // The candidate's own peak is also the answer when all sums are 0, since the strict
        // comparisons then fail.
        return bin[2];
    }

    float estimateInharmonicity (int* peakBins, int K, const float* magnitude, const float* binFrequencies,
                                 int n, float f0)
    {
        const int h = n / 2;
        // This is a bin position only if f0 is in cycles per sample, so binFrequencies needs that
        // unit too.
        const float base = static_cast<float> (n) * f0;
        float B = 0.0f;
        float numerator = 0.0f;
        float denominator = 0.0f;
        constexpr int firstEstimatingIndex = 5;

        for (int i = 0; i < K; ++i)
        {
            const float k = static_cast<float> (i + 1);
            const float q = k * k - 1.0f;
            const Search result = _searchHarmonic (magnitude, h, (B * q + 1.0f) * (base * k), peakBins[i]);

            if (result == Search::beyondSpectrum)
            {
                for (int rest = i; rest < K; ++rest)
                    peakBins[rest] = h - 1;

                break;
            }

            if (result == Search::skipped)
                continue;

            const int peak = peakBins[i];
            const float weight = magnitude[peak] * q;
            // These sums form a least-squares fit of B weighted by magnitude. For k = 2, f0 = 0.01
            // and a peak at 0.0206, the deviation 0.0003 over f0 q = 0.03 gives B = 0.01. The
            // first harmonic has q = 0 and contributes nothing.
            numerator += (binFrequencies[peak] / k - f0) * weight;
            denominator += weight * f0 * q;

            if (i >= firstEstimatingIndex && denominator >= guardValue)
                B = numerator / denominator;
        }

        // Covers walks that ended before the sixth harmonic, where B was never updated in the
        // loop.
        if (denominator >= guardValue && B == 0.0f)
            B = numerator / denominator;

        return B;
    }
}
