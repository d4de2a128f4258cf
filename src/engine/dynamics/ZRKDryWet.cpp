#include "engine/dynamics/ZRKDryWet.h"

#include "dsp/ZRKVectorClones.h"

namespace
{
    /** The mix law on each sample: all dry at a mix of 0 or below, all wet from 1, blended between. */
    ZRK_VECTOR_CLONES
    void mixInto (const float* dry, float* wet, const float* mixes, bool linear, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto mix = mixes[i];
            const auto linearMix = (1.0f - mix) * dry[i] + mix * wet[i];
            const auto boostedMix = (2.0f - mix) * mix * wet[i] + (1.0f - mix * mix) * dry[i];
            const auto blended = linear ? linearMix : boostedMix;
            wet[i] = mix <= 0.0f ? dry[i] : (mix >= 1.0f ? wet[i] : blended);
        }
    }
}

void ZRKDryWet::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<1>::prepare (newSampleRate, newBlockSize);
    dryBuffer.setSize (2, static_cast<int> (newBlockSize));

    if (! dryBuffer.hasBeenCleared())
        dryBuffer.clear();
}

void ZRKDryWet::process (float* wetLeft, float* wetRight, int numSamples) noexcept
{
    // The dry signal holds one prepared block; samples beyond it are left wet rather than read past its end.
    jassert (numSamples <= dryBuffer.getNumSamples());
    numSamples = std::min (numSamples, dryBuffer.getNumSamples());

    const auto* dryLeft = dryBuffer.getReadPointer (0);
    const auto* dryRight = dryBuffer.getReadPointer (1);
    const auto knownCurve = mixCurve == linearMixCurve || mixCurve == boostedMixCurve;
    float mixes[chunkSize];

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const auto n = std::min (chunkSize, numSamples - start);
        smoothedValues[0].fillNextValues (mixes, n);
        lastMix = mixes[n - 1];

        if (! knownCurve)
            continue;

        mixInto (dryLeft + start, wetLeft + start, mixes, mixCurve == linearMixCurve, n);
        mixInto (dryRight + start, wetRight + start, mixes, mixCurve == linearMixCurve, n);
    }
}
