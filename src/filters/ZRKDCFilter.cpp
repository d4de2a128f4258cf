#include "filters/ZRKDCFilter.h"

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
    for (int i = 0; i < numSamples; ++i)
        processStereo (leftSamples[i], rightSamples[i]);

    left.snapToZero();
    right.snapToZero();
}

void ZRKDCFilter::reset() noexcept
{
    left.reset();
    right.reset();
}
