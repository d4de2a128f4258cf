#include "filters/ZRKMBPhaseAlignFilter.h"

void ZRKMBPhaseAlignFilter::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);
    prepareMember (allpassLow, newSampleRate, newBlockSize);
    prepareMember (allpassHigh, newSampleRate, newBlockSize);
}

void ZRKMBPhaseAlignFilter::setCrossoverFrequencies (float lowHz, float highHz) noexcept
{
    const ZRKCrossoverFrequencies crossovers (lowHz, highHz);
    constexpr auto q = ZRKSingleStageFilter::butterworthQ;
    allpassLow.setParameters (zrkAllpass, crossovers.low, q, 0.0f, 0.0f);
    allpassHigh.setParameters (zrkAllpass, crossovers.high, q, 0.0f, 0.0f);
}

void ZRKMBPhaseAlignFilter::processBlock (float* left, float* right, int numSamples) noexcept
{
    // Settled, both allpasses run in one loop so that their recursions overlap; while either
    // glides, each runs over the whole block in turn. Both are the same arithmetic as sample by sample.
    if (allpassLow.needsCoefficientUpdate() || allpassHigh.needsCoefficientUpdate())
    {
        allpassLow.processBlock (left, right, numSamples);
        allpassHigh.processBlock (left, right, numSamples);
        return;
    }

    ZRKSingleStageFilter::StereoRun low (allpassLow), high (allpassHigh);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto y = high.process (low.process (ZRKIIRFilter::Lanes { static_cast<double> (left[i]), static_cast<double> (right[i]) }));
        left[i] = static_cast<float> (y[0]);
        right[i] = static_cast<float> (y[1]);
    }
}

void ZRKMBPhaseAlignFilter::clearNonFiniteState() noexcept
{
    allpassLow.clearStateIfNonFinite();
    allpassHigh.clearStateIfNonFinite();
}
