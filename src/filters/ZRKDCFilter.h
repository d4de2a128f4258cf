#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/ZRKDSPBase.h"

/**
    Removes DC offset from a stereo signal: one first-order high-pass per channel (JUCE's
    bilinear design of s / (s + ω) with a prewarped cutoff), both sharing one coefficient set.
*/
class ZRKDCFilter : public ZRKDSPBase<0>
{
public:
    ZRKDCFilter() = default;

    /** Designs the high-pass at cutoffHz for the new rate and clears both channels. Allocates. */
    void prepare (float newSampleRate, float newBlockSize) override;

    /**
        Filters one stereo sample in place. A non-finite sample enters the filter as silence, so
        one bad sample can never leave the state producing NaN for ever.
    */
    void processStereo (float& leftSample, float& rightSample) noexcept
    {
        leftSample = left.processSample (std::isfinite (leftSample) ? leftSample : 0.0f);
        rightSample = right.processSample (std::isfinite (rightSample) ? rightSample : 0.0f);
    }

    /** processStereo over numSamples pairs, then denormal states flushed to zero. */
    void processBlock (float* leftSamples, float* rightSamples, int numSamples) noexcept;

    /** Clears both channels' state; the coefficients stay. */
    void reset() noexcept;

    /** The cutoff the next prepare designs for; the output node uses 5 Hz. */
    float cutoffHz = 1.5f;

    /** The left and right channels' high-pass filters. */
    juce::dsp::IIR::Filter<float> left;
    juce::dsp::IIR::Filter<float> right;

    /** The coefficient set both filters share. */
    juce::dsp::IIR::Coefficients<float>::Ptr coefficients;

private:
    /** One channel's block through its filter's own block loop. */
    static void _filterInPlace (juce::dsp::IIR::Filter<float>& filter, float* samples, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKDCFilter)
};
