/*
 * Passes a stereo signal through two second-order allpasses, one at each crossover frequency,
 * which shift its phase but leave the level of each frequency unchanged.
 */
#include "filters/ZRKMBPhaseAlignFilter.h"

#include "filters/ZRKSingleStageSeries.h"

void ZRKMBPhaseAlignFilter::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);
    prepareMember (allpassLow, newSampleRate, newBlockSize);
    prepareMember (allpassHigh, newSampleRate, newBlockSize);
}

void ZRKMBPhaseAlignFilter::setCrossoverFrequencies (float lowHz, float highHz) noexcept
{
    // The ordering rule comes before either design: 1000 and 1500 Hz give allpasses at 1000 and
    // 2000 Hz.
    const ZRKCrossoverFrequencies crossovers (lowHz, highHz);
    constexpr auto q = ZRKSingleStageFilter::butterworthQ;
    allpassLow.setParameters (zrkAllpass, crossovers.low, q, 0.0f, 0.0f);
    allpassHigh.setParameters (zrkAllpass, crossovers.high, q, 0.0f, 0.0f);
}

void ZRKMBPhaseAlignFilter::processBlock (float* left, float* right, int numSamples) noexcept
{
    ZRKSingleStageSeries (allpassLow, allpassHigh).processBlock (left, right, numSamples);
}

// Each stage feeds its output back into its own state, so both need the check.
void ZRKMBPhaseAlignFilter::clearNonFiniteState() noexcept
{
    allpassLow.clearStateIfNonFinite();
    allpassHigh.clearStateIfNonFinite();
}
