/*
 * Merges whole blocks in short runs: each run first draws its thresholds from ramp 0 into a stack
 * array, then passes every sample through merge().
 */
#include "engine/ZRKBipolarSummer.h"

void ZRKBipolarSummer::processBlock (float* samples, float* positive, float* negative, int numSamples) noexcept
{
    constexpr int chunk = 64;
    float thresholds[chunk];

    for (int start = 0; start < numSamples; start += chunk)
    {
        // The last run may be shorter: 150 samples make runs of 64, 64 and 22.
        const auto n = std::min (chunk, numSamples - start);
        smoothedValues[0].fillNextValues (thresholds, n);

        auto* x = samples + start;
        auto* p = positive + start;
        auto* q = negative + start;

        if (smoothCrossfade)
        {
            for (int i = 0; i < n; ++i)
                x[i] = merge (x[i], thresholds[i], p[i], q[i], true);
        }
        else
        {
            for (int i = 0; i < n; ++i)
                x[i] = merge (x[i], thresholds[i], p[i], q[i], false);
        }
    }
}
