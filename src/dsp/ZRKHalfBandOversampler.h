#pragma once

#include <memory>
#include <vector>

#include <juce_dsp/juce_dsp.h>

#include "dsp/ZRKHalfBandStage.h"

/**
    Oversampling by 2^F through F cascaded 2x half-band FIR stages, and back: the oversampler of
    the processor and of the distortion node. Its filters, latency and output are those of
    juce::dsp::Oversampling with the half-band FIR equiripple type (the same FilterDesign calls
    per stage), computed block-wise in polyphase form instead of sample by sample. F = 0 copies
    the block through at the host rate.

    With integer latency, a fractional delay after the down-sampling (JUCE's Thiran delay line,
    set as JUCE sets it) makes the total latency a whole number of host samples.

    Construction and prepare allocate; the rest runs on the audio thread and allocates nothing.
*/
class ZRKHalfBandOversampler
{
public:
    /** The largest exponent F (factor 16); larger ones are clamped to it, negative ones to 0. */
    static constexpr int maxFactorExponent = 4;

    /** JUCE's two filter sets: the standard one, or the maximum-quality one with narrower transitions and deeper stop bands. */
    enum class Quality { standard, maximum };

    /** Whether a fractional delay rounds the total latency up to whole host samples. */
    enum class Latency { fractional, integer };

    /** Designs the stages for numChannels and factor 2^factorExponent; not ready before prepare. */
    ZRKHalfBandOversampler (int numChannels, int factorExponent, Quality quality, Latency latency);

    /** Sizes every buffer for host blocks of up to maximumBlockSize samples and clears all state. */
    void prepare (int maximumBlockSize);

    /** Clears every stage's history, the stage buffers and the latency delay. */
    void reset() noexcept;

    /** True once prepared. */
    bool isReady() const noexcept { return maximumBlockSize > 0; }

    /** 2^F. */
    int getFactor() const noexcept { return 1 << static_cast<int> (stages.size()); }

    /** The channels the buffers hold. */
    int getNumChannels() const noexcept { return numChannels; }

    /** The up-sampling path's delay in host samples (fractional). */
    float getUpsamplingLatency() const noexcept;

    /** The down-sampling path's delay in host samples, with the integer-latency delay where there is one. */
    float getDownsamplingLatency() const noexcept;

    /** The round trip's delay in host samples: both paths together, as juce::dsp::Oversampling reports it. */
    float getLatencyInSamples() const noexcept { return getUpsamplingLatency() + getDownsamplingLatency(); }

    /**
        Up-samples the input's channels (at most getNumChannels()) and returns the oversampled
        block in the oversampler's own memory: every channel it holds, factor x the input's
        samples. Blocks longer than prepared are cut to the prepared length; empty when not ready.
    */
    juce::dsp::AudioBlock<float> upsample (const juce::dsp::AudioBlock<const float>& input) noexcept;

    /**
        Down-samples the block last returned by upsample (after whatever processed it in place)
        into the output's channels (at most getNumChannels()), output-length host samples.
    */
    void downsample (juce::dsp::AudioBlock<float>& output) noexcept;

private:
    /** A path's delay at the host rate: each stage's filter delay over the rate of its higher side. */
    float _pathLatency (float (ZRKHalfBandStage::*filterLatency)() const noexcept) const noexcept;

    /** The fractional delay that rounds the latency up as JUCE does: never below 0.618 samples, 0 when already whole. */
    float _integerLatencyDelay() const noexcept;

    int _samplesToProcess (size_t numSamples) const noexcept;
    int _channelsToProcess (size_t channels) const noexcept;

    int numChannels = 0;
    int maximumBlockSize = 0;
    std::vector<std::unique_ptr<ZRKHalfBandStage>> stages;

    /** Per stage, its output at its higher rate; at factor 1, one buffer at the host rate. */
    std::vector<juce::AudioBuffer<float>> stageBuffers;

    /** The Thiran delay length JUCE uses for its integer-latency delay line. */
    static constexpr int maximumLatencyDelay = 8;

    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Thiran> latencyDelay { maximumLatencyDelay };
    float latencyDelaySamples = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKHalfBandOversampler)
};
