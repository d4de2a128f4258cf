#include "engine/distortion/ZRKBipolarSummer.h"

#include "dsp/ZRKVectorClones.h"

namespace
{
    ZRK_VECTOR_CLONES
    void crossfadeRun (float* x, const float* t, float* p, float* q, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            x[i] = ZRKBipolarSummer::crossfadeMerge (x[i], t[i], p[i], q[i]);
    }

    ZRK_VECTOR_CLONES
    void hardRun (float* x, const float* t, float* p, float* q, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            x[i] = ZRKBipolarSummer::hardMerge (x[i], t[i], p[i], q[i]);
    }
}

void ZRKBipolarSummer::processBlock (float* samples, float* positive, float* negative, int numSamples) noexcept
{
    constexpr int chunk = 64;
    float thresholds[chunk];

    for (int start = 0; start < numSamples; start += chunk)
    {
        const auto n = std::min (chunk, numSamples - start);
        smoothedValues[0].fillNextValues (thresholds, n);

        auto* x = samples + start;
        auto* p = positive + start;
        auto* q = negative + start;

        if (smoothCrossfade)
            crossfadeRun (x, thresholds, p, q, n);
        else
            hardRun (x, thresholds, p, q, n);
    }
}
