/*
 * Carries each host block's audio and MIDI onto a faster timeline and back. After prepare, a block
 * goes through midiIntoGraph and upsample, the graph works on what they return, then downsample
 * and midiOutOfGraph bring the results back. The two MIDI calls share oversampledMidi, so their
 * order matters. Events delayed past the end of a block wait in a pending buffer for the next one.
 */
#include "processor/ZRKProcessorOversampling.h"

#include <cmath>

void ZRKProcessorOversampling::prepare (double sampleRate, int maximumBlockSize, int exponent)
{
    // Exponent 1 gives factor 2, so 48000 Hz with 512 samples becomes 96000 Hz with 1024.
    factorExponent = juce::jlimit (0, maxFactorExponent, exponent);
    factor = 1 << factorExponent;
    oversampledRate = sampleRate * factor;
    maximumHostBlockSize = juce::jmax (1, maximumBlockSize);
    oversampledBlockSize = maximumHostBlockSize * factor;

    oversampler = std::make_unique<ZRKHalfBandOversampler> (numProcessingChannels, factorExponent,
                                                            ZRKHalfBandOversampler::Quality::standard,
                                                            ZRKHalfBandOversampler::Latency::fractional);
    oversampler->prepare (maximumHostBlockSize);

    // Room is reserved here so that adding events during a block need not allocate while they fit.
    // carriedMidi gets the same size as the pending buffers because _takeDueEvents swaps storage
    // with them.
    for (auto* buffer : { &oversampledMidi, &pendingInputMidi, &pendingOutputMidi, &carriedMidi })
    {
        buffer->clear();
        buffer->ensureSize (static_cast<size_t> (buffer == &oversampledMidi ? reservedGraphMidiBytes : reservedPendingMidiBytes));
    }

    // MIDI positions are whole samples, so the latencies are rounded; both are applied in host
    // samples.
    midiInLatency = static_cast<int> (std::round (oversampler->getUpsamplingLatency()));
    midiOutLatency = static_cast<int> (std::round (oversampler->getDownsamplingLatency()));
}

double ZRKProcessorOversampling::getOversamplerLatency() const noexcept
{
    return oversampler != nullptr ? static_cast<double> (oversampler->getLatencyInSamples()) : 0.0;
}

int ZRKProcessorOversampling::getReportedLatency (int graphLatencySamples) const noexcept
{
    // The graph counts latency in oversampled samples, hence the division. The rounding goes to
    // the nearest integer with exact halves down: 10 graph samples at factor 4 plus no oversampler
    // latency is 2.5, reported as 2.
    const auto latency = static_cast<double> (graphLatencySamples) / factor + getOversamplerLatency();
    return static_cast<int> (std::ceil (latency - 0.5));
}

int ZRKProcessorOversampling::getInternalBlockSize (int index) const noexcept
{
    const auto tableValue = juce::isPositiveAndBelow (index, static_cast<int> (internalBlockSizes.size()))
                              ? internalBlockSizes[static_cast<size_t> (index)]
                              : internalBlockSizes.back();
    // The size grows with the rate above the reference, so a block keeps its duration: 64 becomes
    // 128 at twice the reference rate. Below the reference the table value stands, and the result
    // is held between 1 and the oversampled host block.
    const auto scaled = static_cast<int> (tableValue * juce::jmax (internalBlockReferenceRate, oversampledRate) / internalBlockReferenceRate);
    return juce::jmax (1, juce::jmin (scaled, oversampledBlockSize));
}

void ZRKProcessorOversampling::reset() noexcept
{
    if (oversampler != nullptr)
        oversampler->reset();

    // oversampledMidi needs no clearing here, as midiIntoGraph empties it at the start of each
    // block.
    pendingInputMidi.clear();
    pendingOutputMidi.clear();
}

//==============================================================================
juce::AudioBuffer<float> ZRKProcessorOversampling::upsample (juce::AudioBuffer<float>& input, int numSamples) noexcept
{
    jassert (numSamples <= maximumHostBlockSize); // the caller splits longer host blocks

    // Refused input yields a buffer with no channels and no samples, which the caller must be
    // ready for.
    if (oversampler == nullptr || numSamples <= 0 || numSamples > maximumHostBlockSize || input.getNumChannels() < numProcessingChannels)
        return juce::AudioBuffer<float> (blockChannels.data(), 0, 0);

    const juce::dsp::AudioBlock<const float> block (input.getArrayOfReadPointers(), static_cast<size_t> (numProcessingChannels),
                                                    static_cast<size_t> (numSamples));
    const auto upsampled = oversampler->upsample (block);

    for (size_t ch = 0; ch < blockChannels.size(); ++ch)
        blockChannels[ch] = upsampled.getChannelPointer (ch);

    // The buffer refers to the oversampler's memory without copying, so it must not be kept across
    // a prepare, which replaces the oversampler.
    return juce::AudioBuffer<float> (blockChannels.data(), numProcessingChannels, static_cast<int> (upsampled.getNumSamples()));
}

void ZRKProcessorOversampling::downsample (juce::AudioBuffer<float>& output, int numSamples) noexcept
{
    if (oversampler == nullptr || numSamples <= 0 || numSamples > maximumHostBlockSize)
        return;

    const auto numChannels = juce::jmin (output.getNumChannels(), numProcessingChannels);
    juce::dsp::AudioBlock<float> block (output.getArrayOfWritePointers(), static_cast<size_t> (numChannels), static_cast<size_t> (numSamples));
    oversampler->downsample (block);
}

//==============================================================================
void ZRKProcessorOversampling::_placeEvent (const juce::MidiMessageMetadata& event, int position, int blockLength,
                                            juce::MidiBuffer& target, juce::MidiBuffer& pending) noexcept
{
    // Position blockLength already belongs to the next block: with 512 samples, an event at 520
    // waits at position 8.
    if (position < blockLength)
        target.addEvent (event.data, event.numBytes, position);
    else
        pending.addEvent (event.data, event.numBytes, position - blockLength);
}

void ZRKProcessorOversampling::_takeDueEvents (juce::MidiBuffer& pending, juce::MidiBuffer& target, int blockLength) noexcept
{
    // An event can lie more than one block ahead (a latency longer than the block): it stays
    // pending instead of being lost.
    carriedMidi.clear();

    for (const auto event : pending)
        if (event.samplePosition >= 0)
            _placeEvent (event, event.samplePosition, blockLength, target, carriedMidi);

    // The swap drops the delivered events from pending and keeps the later ones, now counted from
    // the next block's start. With blocks of 512, an event at 1100 moves to 588, then 76, and is
    // delivered in the third block.
    pending.swapWith (carriedMidi);
    carriedMidi.clear();
}

juce::MidiBuffer& ZRKProcessorOversampling::midiIntoGraph (const juce::MidiBuffer& hostMidi, int numSamples) noexcept
{
    const auto oversampledLength = numSamples * factor;
    oversampledMidi.clear();
    _takeDueEvents (pendingInputMidi, oversampledMidi, oversampledLength);

    if (factor == 1)
    {
        // Positions match at factor 1, so events within the block are copied without delay.
        oversampledMidi.addEvents (hostMidi, 0, oversampledLength, 0);
        return oversampledMidi;
    }

    // The delay keeps notes aligned with the upsampled audio. At factor 4 with a latency of 20, an
    // event at 500 of 512 lands at 2080, past the 2048 of this block, and waits at 32.
    for (const auto event : hostMidi)
        if (event.samplePosition >= 0)
            _placeEvent (event, (event.samplePosition + midiInLatency) * factor, oversampledLength, oversampledMidi, pendingInputMidi);

    return oversampledMidi;
}

void ZRKProcessorOversampling::midiOutOfGraph (juce::MidiBuffer& hostMidi, int numSamples) noexcept
{
    // The host's events were already copied by midiIntoGraph, so the buffer can be reused for
    // output.
    hostMidi.clear();
    _takeDueEvents (pendingOutputMidi, hostMidi, numSamples);

    if (factor == 1)
    {
        hostMidi.addEvents (oversampledMidi, 0, numSamples, 0);
        return;
    }

    // The division rounds down to a host sample before the delay is added: at factor 4, graph
    // position 2003 becomes 500, and a latency of 20 moves it to 520.
    for (const auto event : oversampledMidi)
        if (event.samplePosition >= 0)
            _placeEvent (event, event.samplePosition / factor + midiOutLatency, numSamples, hostMidi, pendingOutputMidi);
}
