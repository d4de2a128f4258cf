#include "dsp/ZRKHalfBandFilter.h"

#include <juce_dsp/juce_dsp.h>

#include "dsp/ZRKVectorClones.h"

namespace
{
    /** Zero-stuffing halves the level of the up-sampled stream; the interpolating taps restore it. */
    constexpr float zeroStuffingGain = 2.0f;

    /**
        sums[i] = sum over j of gain x taps[j] x (s[i - M + j] + s[i - j]) for i below numSamples,
        the pairs added in ascending j, as juce::dsp::Oversampling adds them. Tap by tap over the
        whole block, so the inner loop runs across samples in vector lanes.
    */
    ZRK_VECTOR_CLONES
    void foldedSums (const float* s, float* sums, int numSamples, const float* taps, int numTaps, int centreIndex, float gain) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            sums[i] = 0.0f;

        for (int j = 0; j < numTaps; ++j)
        {
            const auto tap = gain * taps[j];
            const auto* early = s - centreIndex + j;
            const auto* late = s - j;

            for (int i = 0; i < numSamples; ++i)
                sums[i] += tap * (early[i] + late[i]);
        }
    }

    ZRK_VECTOR_CLONES
    void scaledCopy (const float* source, float* destination, int numSamples, float gain) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            destination[i] = source[i] * gain;
    }

    ZRK_VECTOR_CLONES
    void addScaled (const float* source, float* destination, int numSamples, float gain) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            destination[i] += source[i] * gain;
    }
}

ZRKHalfBandFilter::ZRKHalfBandFilter (float normalisedTransitionWidth, float stopbandDecibels)
{
    const auto design = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (normalisedTransitionWidth, stopbandDecibels);
    const auto* coefficients = design->getRawCoefficients();
    centreIndex = static_cast<int> (design->getFilterOrder() / 2);

    // The polyphase split relies on the design's shape: centre at an odd index, taps at even ones.
    jassert (design->getFilterOrder() % 4 == 2);

    for (int k = 0; k < centreIndex; k += 2)
        sideTaps.push_back (coefficients[k]);

    centreTap = coefficients[centreIndex];
}

void ZRKHalfBandFilter::interpolate (const float* x, float* even, float* odd, int numSamples) const noexcept
{
    foldedSums (x, even, numSamples, sideTaps.data(), static_cast<int> (sideTaps.size()), centreIndex, zeroStuffingGain);

    // The odd phase is the centre tap alone, on the input half the filter's delay back.
    scaledCopy (x - getOddHistoryLength() + 1, odd, numSamples, zeroStuffingGain * centreTap);
}

void ZRKHalfBandFilter::decimate (const float* even, const float* odd, float* out, int numSamples) const noexcept
{
    foldedSums (even, out, numSamples, sideTaps.data(), static_cast<int> (sideTaps.size()), centreIndex, 1.0f);
    addScaled (odd - getOddHistoryLength(), out, numSamples, centreTap);
}
