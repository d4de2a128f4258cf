/*
 * Carries a host block through oversampled processing: prepare builds the resampler, upsample
 * fills it and points workingBuffer at the result, the caller processes workingBuffer in place,
 * and downsample writes that same memory back to the host. At exponent 0 workingBuffer aliases the
 * host channels, so processing lands there directly and downsample has nothing to do. The
 * exponent, quality and channel counts take effect in prepare, so they must be set before it.
 */
#include "dsp/ZRKOversampler.h"

void ZRKOversampler::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);

    if (factorExponent > 0)
    {
        // One object serves both directions, so it needs room for the larger channel count.
        const auto numChannels = std::max (inputChannels, outputChannels);
        using Oversampler = ZRKHalfBandOversampler;
        oversampling = std::make_unique<Oversampler> (numChannels, factorExponent,
                                                      maxQuality ? Oversampler::Quality::maximum : Oversampler::Quality::standard,
                                                      Oversampler::Latency::integer);
        oversampling->prepare (juce::roundToInt (newBlockSize));
    }
    else
    {
        oversampling.reset();
    }

    const auto factor = isActive() ? oversampling->getFactor() : 1;
    // The rate is rounded before multiplying: 44100 at exponent 2 gives 4 x 44100 = 176400.
    oversampledRate = factor * juce::roundToInt (newSampleRate);
    oversampledBlockSize = factor * juce::roundToInt (newBlockSize);

    // Sized here so that upsample only overwrites entries and never grows the vector.
    channelPointers.assign (static_cast<size_t> (inputChannels), nullptr);

    // Empty and owning nothing until upsample() points it at a block. Resized here it would own
    // memory, which its next setDataToReferTo() would free on the audio thread.
    workingBuffer = juce::AudioBuffer<float>();
}

void ZRKOversampler::upsample (juce::AudioBuffer<float>& hostBuffer) noexcept
{
    // Including the vector's size keeps the writes in bounds if inputChannels was raised after
    // prepare.
    const auto numChannels = std::min ({ inputChannels, hostBuffer.getNumChannels(), static_cast<int> (channelPointers.size()) });

    for (int ch = 0; ch < numChannels; ++ch)
        channelPointers[static_cast<size_t> (ch)] = hostBuffer.getWritePointer (ch);

    if (! isActive())
    {
        workingBuffer.setDataToReferTo (channelPointers.data(), numChannels, hostBuffer.getNumSamples());
        return;
    }

    const juce::dsp::AudioBlock<const float> input (channelPointers.data(), static_cast<size_t> (numChannels),
                                                    static_cast<size_t> (_samplesToProcess (hostBuffer)));
    auto block = oversampling->upsample (input);

    // The input block reads its channels through this same array, so the host pointers can be
    // replaced only once up-sampling is done.
    for (int ch = 0; ch < numChannels; ++ch)
        channelPointers[static_cast<size_t> (ch)] = block.getChannelPointer (static_cast<size_t> (ch));

    workingBuffer.setDataToReferTo (channelPointers.data(), numChannels, static_cast<int> (block.getNumSamples()));
}

void ZRKOversampler::downsample (juce::AudioBuffer<float>& hostBuffer) noexcept
{
    if (! isActive())
        return;

    const auto numChannels = std::min (outputChannels, hostBuffer.getNumChannels());
    juce::dsp::AudioBlock<float> output (hostBuffer.getArrayOfWritePointers(), static_cast<size_t> (numChannels),
                                         static_cast<size_t> (_samplesToProcess (hostBuffer)));
    oversampling->downsample (output);
}

int ZRKOversampler::_samplesToProcess (const juce::AudioBuffer<float>& hostBuffer) const noexcept
{
    // The oversampling object's buffers hold the prepared block size; a longer block would
    // overrun them, so only its prepared length is resampled.
    const auto preparedSamples = juce::roundToInt (blockSize);
    jassert (hostBuffer.getNumSamples() <= preparedSamples);
    // With 512 samples prepared, a host block of 600 yields 512, and downsample leaves the last 88
    // untouched.
    return std::min (hostBuffer.getNumSamples(), preparedSamples);
}

float ZRKOversampler::getLatencySamples() const noexcept
{
    return isActive() ? oversampling->getLatencyInSamples() : 0.0f;
}

void ZRKOversampler::reset() noexcept
{
    // Tests the pointer rather than isActive(), so an existing object is cleared even if
    // factorExponent has since become 0.
    if (oversampling != nullptr)
        oversampling->reset();
}
