#include "engine/ZRKHalfBandFilter.h"

#include <juce_dsp/juce_dsp.h>

#include "engine/ZRKVectorClones.h"

namespace
{
    /** Output samples computed side by side: enough independent sums to keep the vector units busy. */
    constexpr int lanes = 16;

    /** Zero-stuffing halves the level of the up-sampled stream; the interpolating taps restore it. */
    constexpr float zeroStuffingGain = 2.0f;

    /**
        sums[l] = sum over j of taps[j] x (s[l - M + j] + s[l - j]) for l below count, the pairs
        added in ascending j from zero, as juce::dsp::Oversampling adds them.
    */
    template <int count>
    inline void foldedSums (const float* s, const float* taps, int numTaps, int centreIndex, float gain, float* sums) noexcept
    {
        float acc[static_cast<size_t> (count)] = {};

        for (int j = 0; j < numTaps; ++j)
        {
            const auto tap = gain * taps[j];
            const auto* early = s - centreIndex + j;
            const auto* late = s - j;

            for (int l = 0; l < count; ++l)
                acc[l] += tap * (early[l] + late[l]);
        }

        for (int l = 0; l < count; ++l)
            sums[l] = acc[l];
    }

    ZRK_VECTOR_CLONES
    void interpolateBlock (const float* x, float* out, int numSamples, const float* taps, int numTaps,
                           int centreIndex, float centreTap) noexcept
    {
        // The odd outputs take the centre tap alone, on the input half the filter's delay back.
        const auto centre = zeroStuffingGain * centreTap;
        const auto* delayed = x - (centreIndex - 1) / 2;
        int i = 0;

        for (; i + lanes <= numSamples; i += lanes)
        {
            float even[lanes];
            foldedSums<lanes> (x + i, taps, numTaps, centreIndex, zeroStuffingGain, even);

            for (int l = 0; l < lanes; ++l)
            {
                out[2 * (i + l)] = even[l];
                out[2 * (i + l) + 1] = centre * delayed[i + l];
            }
        }

        for (; i < numSamples; ++i)
        {
            foldedSums<1> (x + i, taps, numTaps, centreIndex, zeroStuffingGain, out + 2 * i);
            out[2 * i + 1] = centre * delayed[i];
        }
    }

    ZRK_VECTOR_CLONES
    void decimateBlock (const float* even, const float* odd, float* out, int numSamples, const float* taps, int numTaps,
                        int centreIndex, float centreTap) noexcept
    {
        const auto* delayedOdd = odd - (centreIndex + 1) / 2;
        int i = 0;

        for (; i + lanes <= numSamples; i += lanes)
        {
            float sums[lanes];
            foldedSums<lanes> (even + i, taps, numTaps, centreIndex, 1.0f, sums);

            for (int l = 0; l < lanes; ++l)
                out[i + l] = sums[l] + delayedOdd[i + l] * centreTap;
        }

        for (; i < numSamples; ++i)
        {
            foldedSums<1> (even + i, taps, numTaps, centreIndex, 1.0f, out + i);
            out[i] += delayedOdd[i] * centreTap;
        }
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

void ZRKHalfBandFilter::interpolate (const float* x, float* out, int numSamples) const noexcept
{
    interpolateBlock (x, out, numSamples, sideTaps.data(), static_cast<int> (sideTaps.size()), centreIndex, centreTap);
}

void ZRKHalfBandFilter::decimate (const float* even, const float* odd, float* out, int numSamples) const noexcept
{
    decimateBlock (even, odd, out, numSamples, sideTaps.data(), static_cast<int> (sideTaps.size()), centreIndex, centreTap);
}
