#include "filters/ZRKMBRefilterFilter.h"

void ZRKMBRefilterFilter::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);
    lowBandAllpassLow.prepare (newSampleRate, newBlockSize);
    lowBandAllpassHigh.prepare (newSampleRate, newBlockSize);
    midBandHighpass.prepare (newSampleRate, newBlockSize);
    midBandLowpass.prepare (newSampleRate, newBlockSize);
    highBandAllpassLow.prepare (newSampleRate, newBlockSize);
    highBandAllpassHigh.prepare (newSampleRate, newBlockSize);
}

void ZRKMBRefilterFilter::setCrossoverFrequencies (float lowHz, float highHz) noexcept
{
    const ZRKCrossoverFrequencies crossovers (lowHz, highHz);
    constexpr auto q = ZRKSingleStageFilter::butterworthQ;
    lowBandAllpassLow.setParameters (zrkAllpass, crossovers.low, q, 0.0f, 0.0f);
    lowBandAllpassHigh.setParameters (zrkAllpass, crossovers.high, q, 0.0f, 0.0f);
    midBandHighpass.setTypeAndFrequency (zrkHighpass, crossovers.low);
    midBandLowpass.setTypeAndFrequency (zrkLowpass, crossovers.high);
    highBandAllpassLow.setParameters (zrkAllpass, crossovers.low, q, 0.0f, 0.0f);
    highBandAllpassHigh.setParameters (zrkAllpass, crossovers.high, q, 0.0f, 0.0f);
}

void ZRKMBRefilterFilter::processBlock (float* lowLeft, float* lowRight, float* midLeft, float* midRight,
                                        float* highLeft, float* highRight, int numSamples) noexcept
{
    lowBandAllpassLow.processBlock (lowLeft, lowRight, numSamples);
    lowBandAllpassHigh.processBlock (lowLeft, lowRight, numSamples);
    midBandHighpass.processBlock (midLeft, midRight, numSamples);
    midBandLowpass.processBlock (midLeft, midRight, numSamples);
    highBandAllpassLow.processBlock (highLeft, highRight, numSamples);
    highBandAllpassHigh.processBlock (highLeft, highRight, numSamples);
}
