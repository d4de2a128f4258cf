#include "filters/ZRKDCFilter.h"

#include "dsp/ZRKFiniteSamples.h"

void ZRKDCFilter::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);

    coefficients = juce::dsp::IIR::Coefficients<float>::makeFirstOrderHighPass (static_cast<double> (newSampleRate), cutoffHz);
    left.coefficients = coefficients;
    right.coefficients = coefficients;

    // Resetting after the assignment also sizes the state storage for the design's order.
    reset();
}

void ZRKDCFilter::processBlock (float* leftSamples, float* rightSamples, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Non-finite samples enter as silence, as in processStereo; then each channel runs as one
    // block through JUCE's first-order loop, the same arithmetic as processSample without a call
    // per sample.
    ZRKFiniteSamples::silenceNonFinite (leftSamples, numSamples);
    ZRKFiniteSamples::silenceNonFinite (rightSamples, numSamples);

    _filterInPlace (left, leftSamples, numSamples);
    _filterInPlace (right, rightSamples, numSamples);
    left.snapToZero();
    right.snapToZero();
}

void ZRKDCFilter::_filterInPlace (juce::dsp::IIR::Filter<float>& filter, float* samples, int numSamples) noexcept
{
    float* channels[] { samples };
    juce::dsp::AudioBlock<float> block (channels, 1, static_cast<size_t> (numSamples));
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
}

void ZRKDCFilter::reset() noexcept
{
    left.reset();
    right.reset();
}
