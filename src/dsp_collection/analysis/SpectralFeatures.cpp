/*
 * Reduces one spectrum to a single number by passes over the bins above DC. Flatness and the two
 * rolloffs depend on their arguments alone, and the rolloffs share one target sum. Each flux
 * function compares the spectrum with the caller's state and then overwrites that state, so frames
 * must arrive in order. A state array belongs to one flux function, because element 0 is a norm in
 * one and a running mean in the other.
 */
#include "dsp_collection/analysis/SpectralFeatures.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/arrays/ElementWiseOperations.h"
#include "dsp_collection/arrays/Reductions.h"
#include "dsp_collection/statistics/SummaryStatistics.h"

namespace DspCollection
{
    namespace
    {
        /** Added to the summed difference so that identical spectra give a finite logarithm: the
            single-precision value of 1e-15. */
        constexpr float differenceFloor = 1e-15f;
        constexpr float runningMeanCoefficient = 0.25f;
        constexpr float logFluxScale = 1.44f;

        /** The bin nearest to a band edge, kept within 1 ... n - 1 (n >= 2); clamped before the
            conversion so that no edge, however large, overflows it. */
        int _bandEdgeBin (float edge, int n)
        {
            // Rounds to the nearest bin: with n = 512 an edge of 0.1 gives 102.4 + 0.5, hence bin
            // 102.
            const float position = edge * 2.0f * static_cast<float> (n) + 0.5f;

            // Negated so that a NaN position also takes this exit and never reaches the integer
            // conversion.
            if (! (position < static_cast<float> (n)))
                return n - 1;

            return position < 2.0f ? 1 : static_cast<int> (position);
        }

        float _target (const float* spectrum, int n, float fraction)
        {
            return fraction * vectorSum (spectrum + 1, n - 1);
        }
    }

    float bandSpectralFlatness (const float* powerSpectrum, int n, float edge1, float edge2)
    {
        if (n < 2)
            return 1.0f;

        const int lo = _bandEdgeBin (std::min (edge1, edge2), n);
        const int hi = _bandEdgeBin (std::max (edge1, edge2), n);
        const float arithmetic = mean (powerSpectrum + lo, hi - lo + 1);

        if (! (arithmetic >= guardValue))
            return 1.0f;

        return geometricMean (powerSpectrum + lo, hi - lo + 1) / arithmetic;
    }

    float spectralRolloff (const float* spectrum, int n, float fraction)
    {
        const float target = _target (spectrum, n, fraction);

        if (target < guardValue)
            return 0.0f;

        float sum = 0.0f;

        for (int i = 1; i < n; ++i)
        {
            sum += spectrum[i];

            // The crossing bin is treated as spread evenly over i - 0.5 ... i + 0.5, and the
            // overshoot is taken back from its upper edge. Bins 1, 1, 2 above DC with n = 4 and
            // fraction 0.5 have target 2; the sum reaches 4 at i = 3, giving (-2 / 2 + 3.5) / 8 =
            // 0.3125.
            if (sum > target)
                return ((target - sum) / spectrum[i] + static_cast<float> (i) + 0.5f) * 0.5f / static_cast<float> (n);
        }

        return 0.5f;
    }

    float spectralRolloffFromTop (const float* spectrum, int n, float fraction)
    {
        const float target = _target (spectrum, n, fraction);

        if (target < guardValue)
            return 0.5f;

        float sum = 0.0f;

        for (int i = n - 1; i >= 1; --i)
        {
            sum += spectrum[i];

            // Mirror image of spectralRolloff: the overshoot is measured upwards from the bin's
            // lower edge.
            if (sum > target)
                return ((sum - target) / spectrum[i] + static_cast<float> (i) - 0.5f) * 0.5f / static_cast<float> (n);
        }

        return 0.0f;
    }

    float spectralFluxCosine (const float* spectrum, float* state, int n)
    {
        if (n < 1)
            return 0.0f;

        const float norm = vectorNorm (spectrum + 1, n - 1);
        // Must read the previous norm before the next line replaces it.
        const float c = state[0] * norm;
        state[0] = norm;
        float flux = 0.0f;

        // Rounding can push the cosine slightly above 1, and the absolute value keeps the root
        // real.
        if (c >= guardValue)
            flux = std::sqrt (std::abs (1.0f - vectorDot (state + 1, spectrum + 1, n - 1) / c));

        vectorCopy (state + 1, spectrum + 1, n - 1);
        return flux;
    }

    float spectralFluxLog (const float* spectrum, float* state, int n)
    {
        if (n < 1)
            return 0.0f;

        float difference = differenceFloor;

        for (int i = 1; i < n; ++i)
            difference += std::abs (spectrum[i] - state[i]);

        // The mean takes in the current difference before the division, so the ratio stays at or
        // below about 4. From a zeroed state the first frame reaches that limit: 1.44 ln 4, about
        // 2.
        state[0] += (difference - state[0]) * runningMeanCoefficient;
        vectorCopy (state + 1, spectrum + 1, n - 1);
        const float flux = std::log (difference / state[0]) * logFluxScale;
        return flux >= 0.0f ? flux : 0.0f;
    }
}
