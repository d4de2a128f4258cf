#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "dsp/ZRKHalfBandFilter.h"

/**
    One 2x stage of the half-band oversampler: an interpolating filter on the way up and a
    decimating one on the way down, each with a stream per channel that keeps the filter's recent
    input in front of the block being processed. The history moves once per block, not per sample.

    prepare allocates; the rest allocates nothing.
*/
class ZRKHalfBandStage
{
public:
    /** Takes the two designed filters. */
    ZRKHalfBandStage (ZRKHalfBandFilter up, ZRKHalfBandFilter down);

    /** Sizes the streams for numChannels and blocks of up to maximumSamples at the lower rate, and clears them. */
    void prepare (int numChannels, int maximumSamples);

    /** Clears every channel's history. */
    void reset() noexcept;

    /** Up-samples numSamples of one channel into 2 x numSamples samples of output. */
    void upsample (int channel, const float* input, float* output, int numSamples) noexcept;

    /** Down-samples 2 x numSamples samples of one channel into numSamples samples of output. */
    void downsample (int channel, const float* input, float* output, int numSamples) noexcept;

    /** The up-sampling filter's delay in samples at the stage's higher rate. */
    float getUpsamplingLatency() const noexcept { return upFilter.getLatency(); }

    /** The down-sampling filter's delay in samples at the stage's higher rate. */
    float getDownsamplingLatency() const noexcept { return downFilter.getLatency(); }

private:
    /** Moves the last historyLength samples of a stream whose block of numSamples was just used to its front. */
    static void _keepHistory (float* stream, int historyLength, int numSamples) noexcept;

    ZRKHalfBandFilter upFilter, downFilter;
    juce::AudioBuffer<float> upStreams, evenStreams, oddStreams;

    /** Scratch for the two phases of an up-sampled block before they are interleaved. */
    juce::AudioBuffer<float> upPhases;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKHalfBandStage)
};
