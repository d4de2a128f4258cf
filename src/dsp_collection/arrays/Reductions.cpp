/*
 * Reduces float arrays to a single value or index. The energy is the base of a chain: norm and
 * mean square derive from it, the RMS from the mean square and normalization from the norm, so a
 * change to its grouping or rounding reaches them all. The four index searches share one scan and
 * differ only in key and comparison.
 */
#include "dsp_collection/arrays/Reductions.h"

#include <cmath>

#include "dsp_collection/BlockedSum.h"
#include "dsp_collection/GuardValue.h"

namespace DspCollection
{
    namespace
    {
        constexpr int sumGroupSize = 16;
        constexpr int energyGroupSize = 8;

        /** The first index whose key beats every earlier one under isBetter (strictly). */
        template <typename Key, typename IsBetter>
        int _bestIndex (int n, Key&& key, IsBetter&& isBetter)
        {
            if (n <= 1)
                return 0;

            int best = 0;
            float bestKey = key (0);

            for (int i = 1; i < n; ++i)
            {
                const float candidate = key (i);

                // For 2, 5, 5 with _greater, index 1 wins because 5 > 2 and then stays because 5 >
                // 5 is false. A comparison with NaN is false as well, whichever side it is on.
                if (isBetter (candidate, bestKey))
                {
                    best = i;
                    bestKey = candidate;
                }
            }

            return best;
        }

        bool _greater (float a, float b) { return a > b; }
        bool _less (float a, float b) { return a < b; }
    }

    float vectorSum (const float* x, int n)
    {
        return static_cast<float> (blockedSum<sumGroupSize> (n, [x] (int i) { return x[i]; }));
    }

    float vectorEnergy (const float* x, int n)
    {
        // The square is formed in float before it is added, so a value beyond about 1.9e19 in
        // magnitude already contributes infinity.
        return static_cast<float> (blockedSum<energyGroupSize> (n, [x] (int i) { return x[i] * x[i]; }));
    }

    float vectorNorm (const float* x, int n)
    {
        return std::sqrt (vectorEnergy (x, n));
    }

    float vectorMeanSquare (const float* x, int n)
    {
        // For n = 0 this would be 0 / 0, which is NaN.
        return vectorEnergy (x, n) / static_cast<float> (n);
    }

    float vectorRms (const float* x, int n)
    {
        return std::sqrt (vectorMeanSquare (x, n));
    }

    float vectorNormalize (float* x, int n)
    {
        const float norm = vectorNorm (x, n);

        // The negated >= also catches a NaN norm, which a plain norm < guardValue would let
        // through to the scaling.
        if (! (norm >= guardValue))
            return 1.0f;

        const float factor = 1.0f / norm;

        for (int i = 0; i < n; ++i)
            x[i] *= factor;

        return factor;
    }

    float vectorDot (const float* x, const float* y, int n)
    {
        return static_cast<float> (blockedSum<sumGroupSize> (n, [x, y] (int i) { return x[i] * y[i]; }));
    }

    float vectorDistanceSquared (const float* x, const float* y, int n)
    {
        float sum = 0.0f;

        for (int i = 0; i < n; ++i)
        {
            const float d = x[i] - y[i];
            sum += d * d;
        }

        return sum;
    }

    int vectorArgMax (const float* x, int n)
    {
        return _bestIndex (n, [x] (int i) { return x[i]; }, _greater);
    }

    int vectorArgMin (const float* x, int n)
    {
        return _bestIndex (n, [x] (int i) { return x[i]; }, _less);
    }

    int vectorArgFarthest (const float* x, float target, int n)
    {
        return _bestIndex (n, [x, target] (int i) { return std::fabs (x[i] - target); }, _greater);
    }

    int vectorArgNearest (const float* x, float target, int n)
    {
        return _bestIndex (n, [x, target] (int i) { return std::fabs (x[i] - target); }, _less);
    }
}
