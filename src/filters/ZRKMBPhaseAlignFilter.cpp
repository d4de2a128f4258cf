#include "filters/ZRKMBPhaseAlignFilter.h"

void ZRKMBPhaseAlignFilter::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);
    allpassLow.prepare (newSampleRate, newBlockSize);
    allpassHigh.prepare (newSampleRate, newBlockSize);
}

void ZRKMBPhaseAlignFilter::setCrossoverFrequencies (float lowHz, float highHz) noexcept
{
    const ZRKCrossoverFrequencies crossovers (lowHz, highHz);
    constexpr auto q = ZRKSingleStageFilter::butterworthQ;
    allpassLow.setParameters (zrkAllpass, crossovers.low, q, 0.0f, 0.0f);
    allpassHigh.setParameters (zrkAllpass, crossovers.high, q, 0.0f, 0.0f);
}
