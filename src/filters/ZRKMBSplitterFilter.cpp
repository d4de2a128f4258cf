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
    prepareMember (lowBandAllpass, newSampleRate, newBlockSize);
    prepareMember (lowCrossoverLowpass, newSampleRate, newBlockSize);
    prepareMember (lowCrossoverHighpass, newSampleRate, newBlockSize);
    prepareMember (highCrossoverLowpass, newSampleRate, newBlockSize);
    prepareMember (highCrossoverHighpass, newSampleRate, newBlockSize);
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

void ZRKMBSplitterFilter::clearNonFiniteState() noexcept
{
    lowBandAllpass.clearStateIfNonFinite();
    lowCrossoverLowpass.clearStateIfNonFinite();
    lowCrossoverHighpass.clearStateIfNonFinite();
    highCrossoverLowpass.clearStateIfNonFinite();
    highCrossoverHighpass.clearStateIfNonFinite();
}

void ZRKMBSplitterFilter::processBlock (const float* inputLeft, const float* inputRight, float* lowLeft, float* lowRight,
                                        float* midLeft, float* midRight, float* highLeft, float* highRight, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    if (_isSettled())
    {
        _processSettledBlock (inputLeft, inputRight, lowLeft, lowRight, midLeft, midRight, highLeft, highRight, numSamples);
        return;
    }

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

bool ZRKMBSplitterFilter::_isSettled() const noexcept
{
    return ! (lowBandAllpass.needsCoefficientUpdate() || lowCrossoverLowpass.needsCoefficientUpdate()
              || lowCrossoverHighpass.needsCoefficientUpdate() || highCrossoverLowpass.needsCoefficientUpdate()
              || highCrossoverHighpass.needsCoefficientUpdate());
}

void ZRKMBSplitterFilter::_processSettledBlock (const float* inputLeft, const float* inputRight, float* lowLeft, float* lowRight,
                                                float* midLeft, float* midRight, float* highLeft, float* highRight, int numSamples) noexcept
{
    using Lanes = ZRKIIRFilter::Lanes;

    // The filters of each pass run side by side, so that their recursions overlap; two passes
    // keep every section's state in registers.
    {
        ZRKDoubleStageFilter::StereoRun lowpass (lowCrossoverLowpass), highpass (lowCrossoverHighpass);
        ZRKSingleStageFilter::StereoRun allpass (lowBandAllpass);

        for (int i = 0; i < numSamples; ++i)
        {
            const Lanes x { static_cast<double> (inputLeft[i]), static_cast<double> (inputRight[i]) };
            const auto low = allpass.process (lowpass.process (x));
            const auto mid = highpass.process (x);
            lowLeft[i] = static_cast<float> (low[0]);
            lowRight[i] = static_cast<float> (low[1]);
            midLeft[i] = static_cast<float> (mid[0]);
            midRight[i] = static_cast<float> (mid[1]);
        }
    }

    ZRKDoubleStageFilter::StereoRun lowpass (highCrossoverLowpass), highpass (highCrossoverHighpass);

    for (int i = 0; i < numSamples; ++i)
    {
        const Lanes x { static_cast<double> (midLeft[i]), static_cast<double> (midRight[i]) };
        const auto mid = lowpass.process (x);
        const auto high = highpass.process (x);
        midLeft[i] = static_cast<float> (mid[0]);
        midRight[i] = static_cast<float> (mid[1]);
        highLeft[i] = static_cast<float> (high[0]);
        highRight[i] = static_cast<float> (high[1]);
    }
}
