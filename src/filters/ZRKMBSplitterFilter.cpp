#include "filters/ZRKMBSplitterFilter.h"

void ZRKMBSplitterFilter::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);
    lowBandAllpass.prepare (newSampleRate, newBlockSize);
    lowCrossoverLowpass.prepare (newSampleRate, newBlockSize);
    lowCrossoverHighpass.prepare (newSampleRate, newBlockSize);
    highCrossoverLowpass.prepare (newSampleRate, newBlockSize);
    highCrossoverHighpass.prepare (newSampleRate, newBlockSize);
}

void ZRKMBSplitterFilter::setCrossoverFrequencies (float lowHz, float highHz) noexcept
{
    const ZRKCrossoverFrequencies crossovers (lowHz, highHz);
    lowBandAllpass.setParameters (zrkAllpass, crossovers.high, ZRKSingleStageFilter::butterworthQ, 0.0f, 0.0f);
    lowCrossoverLowpass.setTypeAndFrequency (zrkLowpass, crossovers.low);
    lowCrossoverHighpass.setTypeAndFrequency (zrkHighpass, crossovers.low);
    highCrossoverLowpass.setTypeAndFrequency (zrkLowpass, crossovers.high);
    highCrossoverHighpass.setTypeAndFrequency (zrkHighpass, crossovers.high);
}

void ZRKMBSplitterFilter::clearState() noexcept
{
    lowBandAllpass.clearState();
    lowCrossoverLowpass.clearState();
    lowCrossoverHighpass.clearState();
    highCrossoverLowpass.clearState();
    highCrossoverHighpass.clearState();
}
