/*
 * Runs the summer's merge over a block, picking a loop by mode and by whether the threshold ramp
 * is moving. The two templates hold the loop bodies once, and the cloned run functions instantiate
 * them for per-sample or single thresholds. processBlock re-checks the ramp before each chunk and
 * leaves the chunked path as soon as it has settled.
 */
#include "engine/distortion/ZRKBipolarSummer.h"

#include "dsp/ZRKRunValues.h"
#include "dsp/ZRKVectorClones.h"

namespace
{
    /** The thresholds of a run while the ramp moves, and once it has settled. */
    using RampingThresholds = ZRKRunValues::Ramping;
    using SettledThreshold = ZRKRunValues::Settled;

    template <typename Thresholds>
    ZRK_ALWAYS_INLINE inline void crossfadeLoop (float* x, Thresholds t, float* p, float* q, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            x[i] = ZRKBipolarSummer::crossfadeMerge (x[i], t[i], p[i], q[i]);
    }

    // hardMerge takes p and q by reference, so this loop rewrites both arrays, unlike
    // crossfadeLoop. At t = 0, results 0.6 and -0.4 both become 0.2.
    template <typename Thresholds>
    ZRK_ALWAYS_INLINE inline void hardLoop (float* x, Thresholds t, float* p, float* q, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            x[i] = ZRKBipolarSummer::hardMerge (x[i], t[i], p[i], q[i]);
    }

    ZRK_VECTOR_CLONES
    void crossfadeRun (float* x, const float* t, float* p, float* q, int n) noexcept
    {
        crossfadeLoop (x, RampingThresholds { t }, p, q, n);
    }

    ZRK_VECTOR_CLONES
    void hardRun (float* x, const float* t, float* p, float* q, int n) noexcept
    {
        hardLoop (x, RampingThresholds { t }, p, q, n);
    }

    ZRK_VECTOR_CLONES
    void settledCrossfadeRun (float* x, float t, float* p, float* q, int n) noexcept
    {
        crossfadeLoop (x, SettledThreshold { t }, p, q, n);
    }

    /** The hard run at one threshold; at -1 the selection is known before the loop. */
    ZRK_VECTOR_CLONES
    void settledHardRun (float* x, float t, float* p, float* q, int n) noexcept
    {
        // Both branches give the same output; passing the constant lets inlining fold hardMerge's
        // last test away.
        if (t == ZRKBipolarSummer::positiveEverywhereThreshold)
            hardLoop (x, SettledThreshold { ZRKBipolarSummer::positiveEverywhereThreshold }, p, q, n);
        else
            hardLoop (x, SettledThreshold { t }, p, q, n);
    }
}

void ZRKBipolarSummer::processBlock (float* samples, float* positive, float* negative, int numSamples) noexcept
{
    constexpr int chunk = 64;
    float thresholds[chunk];
    auto& threshold = smoothedValues[0];

    for (int start = 0; start < numSamples; start += chunk)
    {
        auto* x = samples + start;
        auto* p = positive + start;
        auto* q = negative + start;

        // A settled ramp needs no thresholds array, so one call takes all remaining samples. With
        // 100 ramp steps left and 200 samples, two chunks cover 128 and this branch the last 72.
        if (! threshold.isSmoothing())
        {
            const auto rest = numSamples - start;

            if (smoothCrossfade)
                settledCrossfadeRun (x, threshold.getTargetValue(), p, q, rest);
            else
                settledHardRun (x, threshold.getTargetValue(), p, q, rest);

            return;
        }

        const auto n = std::min (chunk, numSamples - start);
        threshold.fillNextValues (thresholds, n);

        if (smoothCrossfade)
            crossfadeRun (x, thresholds, p, q, n);
        else
            hardRun (x, thresholds, p, q, n);
    }
}
