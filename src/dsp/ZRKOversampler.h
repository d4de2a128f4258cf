#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/ZRKDSPBase.h"
#include "dsp/ZRKHalfBandOversampler.h"

/**
    The distortion node's oversampling: owns a half-band FIR oversampler (JUCE's equiripple
    filters, integer latency), rebuilt at every prepare, and keeps the oversampled block between
    the up-sampling at the start of a block and the down-sampling at its end.
*/
class ZRKOversampler : public ZRKDSPBase<0>
{
public:
    ZRKOversampler() = default;

    /**
        Stores the rates, builds a new oversampling object for factorExponent (none for 0) and
        sizes it for the block. Allocates.
    */
    void prepare (float newSampleRate, float newBlockSize) override;

    /** True while an oversampling object runs (exponent above 0). */
    bool isActive() const noexcept { return oversampling != nullptr && factorExponent > 0; }

    /**
        Up-samples the first inputChannels channels of hostBuffer and points workingBuffer at the
        oversampled block. Inactive, workingBuffer refers to the host channels themselves. Blocks
        must not exceed the prepared size; of a longer one only the prepared length is resampled.
    */
    void upsample (juce::AudioBuffer<float>& hostBuffer) noexcept;

    /** Down-samples the oversampled block into the first outputChannels channels of hostBuffer. */
    void downsample (juce::AudioBuffer<float>& hostBuffer) noexcept;

    /** The latency in host-rate samples (whole samples); 0 when inactive. */
    float getLatencySamples() const noexcept;

    /** Clears every filter stage and buffer of the oversampling object. */
    void reset() noexcept;

    /** The factor is 2^factorExponent; 0 means no oversampling. */
    int factorExponent = 0;

    /**
        Gives the oversampler JUCE's maximum-quality half-band filters. Off: the standard filters
        (-70 dB up, -60 dB down, transition band 0.12) cost about two thirds of the maximum-quality
        ones (bench/OversamplerBench.cpp); the distortion node's real-time budget takes the cheaper set.
    */
    bool maxQuality = false;

    /** The factor times the host rate rounded to a whole number. */
    int oversampledRate = 0;

    /** The factor times the host block size rounded to a whole number. */
    int oversampledBlockSize = 0;

    /** Channels up-sampled from the host block. */
    int inputChannels = 2;

    /** Channels down-sampled into the host block. */
    int outputChannels = 2;

    /** Refers to the oversampled block last returned by upsample(); owns nothing. */
    juce::AudioBuffer<float> workingBuffer;

private:
    int _samplesToProcess (const juce::AudioBuffer<float>& hostBuffer) const noexcept;

    std::vector<float*> channelPointers;
    std::unique_ptr<ZRKHalfBandOversampler> oversampling;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKOversampler)
};
