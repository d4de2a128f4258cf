#include "filters/ZRKMBSplitterFilter.h"

#include <algorithm>

namespace
{
    void copyUnlessSame (const float* source, float* destination, int numSamples) noexcept
    {
        if (source != destination)
            std::copy (source, source + numSamples, destination);
    }
}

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

void ZRKMBSplitterFilter::processBlock (const float* inputLeft, const float* inputRight, float* lowLeft, float* lowRight,
                                        float* midLeft, float* midRight, float* highLeft, float* highRight, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    copyUnlessSame (inputLeft, lowLeft, numSamples);
    copyUnlessSame (inputRight, lowRight, numSamples);
    copyUnlessSame (inputLeft, midLeft, numSamples);
    copyUnlessSame (inputRight, midRight, numSamples);

    lowCrossoverLowpass.processBlock (lowLeft, lowRight, numSamples);
    lowBandAllpass.processBlock (lowLeft, lowRight, numSamples);
    lowCrossoverHighpass.processBlock (midLeft, midRight, numSamples);

    copyUnlessSame (midLeft, highLeft, numSamples);
    copyUnlessSame (midRight, highRight, numSamples);
    highCrossoverLowpass.processBlock (midLeft, midRight, numSamples);
    highCrossoverHighpass.processBlock (highLeft, highRight, numSamples);
}
