/*
 * Splits the input as a tree: the crossover at f1 yields the low band and a remainder, and the
 * crossover at f2 cuts that remainder into mid and high. The mid arrays hold the remainder between
 * the two steps, which fixes the order of the copies and filters. As in setup, prepare comes first
 * and setCrossoverFrequencies second; processBlock then filters member by member during a glide,
 * or in two vector passes when all members are settled.
 */
#include "filters/ZRKMBSplitterFilter.h"

#include <algorithm>

namespace
{
    void copyUnlessSame (const float* source, float* destination, int numSamples) noexcept
    {
        // std::copy does not allow the destination to start inside the source range, so equal
        // pointers skip the copy. Arrays that overlap only in part are not covered.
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
    // The low band never meets the crossover at f2, so this allpass supplies the phase that
    // crossover gives the other two bands.
    lowBandAllpass.setParameters (zrkAllpass, crossovers.high, ZRKSingleStageFilter::butterworthQ, 0.0f, 0.0f);
    // The lowpass and highpass of a crossover must share one frequency, or their sum is no longer
    // flat.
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
    // A negative count would put the end of the copied range before its start.
    if (numSamples <= 0)
        return;

    if (_isSettled())
    {
        _processSettledBlock (inputLeft, inputRight, lowLeft, lowRight, midLeft, midRight, highLeft, highRight, numSamples);
        return;
    }

    // The low arrays are filled first because the input may be the mid arrays, which the highpass
    // at f1 overwrites further down.
    copyUnlessSame (inputLeft, lowLeft, numSamples);
    copyUnlessSame (inputRight, lowRight, numSamples);
    copyUnlessSame (inputLeft, midLeft, numSamples);
    copyUnlessSame (inputRight, midRight, numSamples);

    lowCrossoverLowpass.processBlock (lowLeft, lowRight, numSamples);
    lowBandAllpass.processBlock (lowLeft, lowRight, numSamples);
    lowCrossoverHighpass.processBlock (midLeft, midRight, numSamples);

    // This copy has to sit between the two mid band filters. Before it, the mid arrays hold
    // everything above f1; after the lowpass at f2 the high band's content would be gone. With
    // edges at 200 and 2000 Hz, a 5 kHz tone is still in the mid arrays here and is largely
    // removed by the next line.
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
    using Quad = ZRKIIRFilter::Quad;

    // Each crossover's lowpass and highpass read the same input, so they run side by side in one
    // four-lane vector; two passes keep every section's state in registers.
    {
        ZRKDoubleStageFilter::PairedRun crossover (lowCrossoverLowpass, lowCrossoverHighpass);
        ZRKSingleStageFilter::StereoRun allpass (lowBandAllpass);

        for (int i = 0; i < numSamples; ++i)
        {
            // Both channels are read before any output of this index is written, so the input may
            // share the mid arrays here too.
            const auto left = static_cast<double> (inputLeft[i]);
            const auto right = static_cast<double> (inputRight[i]);
            // The stereo sample is doubled: lanes 0 and 1 become the part below f1, lanes 2 and 3
            // the part above it.
            const auto bands = crossover.process (Quad { left, right, left, right });
            const auto low = allpass.process (Lanes { bands[0], bands[1] });
            lowLeft[i] = static_cast<float> (low[0]);
            lowRight[i] = static_cast<float> (low[1]);
            // Not yet the mid band, but the remainder above f1 that the second pass reads back.
            midLeft[i] = static_cast<float> (bands[2]);
            midRight[i] = static_cast<float> (bands[3]);
        }
    }

    // Needs the finished first pass, since its input is what that pass left in the mid arrays.
    ZRKDoubleStageFilter::PairedRun crossover (highCrossoverLowpass, highCrossoverHighpass);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto left = static_cast<double> (midLeft[i]);
        const auto right = static_cast<double> (midRight[i]);
        const auto bands = crossover.process (Quad { left, right, left, right });
        midLeft[i] = static_cast<float> (bands[0]);
        midRight[i] = static_cast<float> (bands[1]);
        highLeft[i] = static_cast<float> (bands[2]);
        highRight[i] = static_cast<float> (bands[3]);
    }
}
