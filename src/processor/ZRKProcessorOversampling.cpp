#include "processor/ZRKProcessorOversampling.h"

#include <cmath>

namespace
{
    // The half-band FIR design JUCE's oversampler uses for its standard (not maximum) quality:
    // transition widths halved in the first stage, stop bands 8 dB deeper per further stage.
    constexpr float upTransitionWidth = 0.12f;
    constexpr float downTransitionWidth = 0.15f;
    constexpr float firstStageWidthScale = 0.5f;
    constexpr float upStopbandStartDecibels = -70.0f;
    constexpr float downStopbandStartDecibels = -60.0f;
    constexpr float stopbandDecibelsPerStage = 8.0f;
}

std::pair<float, float> ZRKProcessorOversampling::_stageFilterLatencies (int stage)
{
    const auto widthScale = stage == 0 ? firstStageWidthScale : 1.0f;
    const auto deeper = stopbandDecibelsPerStage * static_cast<float> (stage);

    using Design = juce::dsp::FilterDesign<float>;
    const auto up = Design::designFIRLowpassHalfBandEquirippleMethod (upTransitionWidth * widthScale, upStopbandStartDecibels + deeper);
    const auto down = Design::designFIRLowpassHalfBandEquirippleMethod (downTransitionWidth * widthScale, downStopbandStartDecibels + deeper);

    // A linear-phase FIR of order n delays by n / 2 samples.
    return { static_cast<float> (up->getFilterOrder()) * 0.5f, static_cast<float> (down->getFilterOrder()) * 0.5f };
}

void ZRKProcessorOversampling::prepare (double sampleRate, int maximumBlockSize, int exponent)
{
    factorExponent = juce::jlimit (0, maxFactorExponent, exponent);
    factor = 1 << factorExponent;
    oversampledRate = sampleRate * factor;
    maximumHostBlockSize = juce::jmax (1, maximumBlockSize);
    oversampledBlockSize = maximumHostBlockSize * factor;

    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        static_cast<size_t> (numProcessingChannels), static_cast<size_t> (factorExponent),
        juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, false, false);
    oversampler->initProcessing (static_cast<size_t> (maximumHostBlockSize));
    oversampler->reset();

    for (auto* buffer : { &oversampledMidi, &pendingInputMidi, &pendingOutputMidi, &carriedMidi })
    {
        buffer->clear();
        buffer->ensureSize (static_cast<size_t> (buffer == &oversampledMidi ? reservedGraphMidiBytes : reservedPendingMidiBytes));
    }

    // Each stage's delay counts at the host rate divided by the factor up to and including it.
    float inLatency = 0.0f, outLatency = 0.0f, stageFactor = 1.0f;

    for (int stage = 0; stage < factorExponent; ++stage)
    {
        stageFactor *= 2.0f;
        const auto [up, down] = _stageFilterLatencies (stage);
        inLatency += up / stageFactor;
        outLatency += down / stageFactor;
    }

    midiInLatency = static_cast<int> (std::round (inLatency));
    midiOutLatency = static_cast<int> (std::round (outLatency));
}

double ZRKProcessorOversampling::getOversamplerLatency() const noexcept
{
    return oversampler != nullptr ? static_cast<double> (oversampler->getLatencyInSamples()) : 0.0;
}

int ZRKProcessorOversampling::getReportedLatency (int graphLatencySamples) const noexcept
{
    return static_cast<int> (std::round (static_cast<double> (graphLatencySamples) / factor + getOversamplerLatency()));
}

int ZRKProcessorOversampling::getInternalBlockSize (int index) const noexcept
{
    const auto tableValue = juce::isPositiveAndBelow (index, static_cast<int> (internalBlockSizes.size()))
                              ? internalBlockSizes[static_cast<size_t> (index)]
                              : internalBlockSizes.back();
    const auto scaled = static_cast<int> (tableValue * juce::jmax (internalBlockReferenceRate, oversampledRate) / internalBlockReferenceRate);
    return juce::jmax (1, juce::jmin (scaled, oversampledBlockSize));
}

void ZRKProcessorOversampling::reset() noexcept
{
    if (oversampler != nullptr)
        oversampler->reset();

    pendingInputMidi.clear();
    pendingOutputMidi.clear();
}

//==============================================================================
juce::AudioBuffer<float> ZRKProcessorOversampling::upsample (juce::AudioBuffer<float>& input, int numSamples) noexcept
{
    jassert (numSamples <= maximumHostBlockSize); // the caller splits longer host blocks

    if (oversampler == nullptr || numSamples <= 0 || numSamples > maximumHostBlockSize || input.getNumChannels() < numProcessingChannels)
        return juce::AudioBuffer<float> (blockChannels.data(), 0, 0);

    const juce::dsp::AudioBlock<const float> block (input.getArrayOfReadPointers(), static_cast<size_t> (numProcessingChannels),
                                                    static_cast<size_t> (numSamples));
    const auto upsampled = oversampler->processSamplesUp (block);

    for (size_t ch = 0; ch < blockChannels.size(); ++ch)
        blockChannels[ch] = upsampled.getChannelPointer (ch);

    return juce::AudioBuffer<float> (blockChannels.data(), numProcessingChannels, static_cast<int> (upsampled.getNumSamples()));
}

void ZRKProcessorOversampling::downsample (juce::AudioBuffer<float>& output, int numSamples) noexcept
{
    if (oversampler == nullptr || numSamples <= 0 || numSamples > maximumHostBlockSize)
        return;

    const auto numChannels = juce::jmin (output.getNumChannels(), numProcessingChannels);
    juce::dsp::AudioBlock<float> block (output.getArrayOfWritePointers(), static_cast<size_t> (numChannels), static_cast<size_t> (numSamples));
    oversampler->processSamplesDown (block);
}

//==============================================================================
void ZRKProcessorOversampling::_placeEvent (const juce::MidiMessageMetadata& event, int position, int blockLength,
                                            juce::MidiBuffer& target, juce::MidiBuffer& pending) noexcept
{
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
        oversampledMidi.addEvents (hostMidi, 0, oversampledLength, 0);
        return oversampledMidi;
    }

    for (const auto event : hostMidi)
        if (event.samplePosition >= 0)
            _placeEvent (event, (event.samplePosition + midiInLatency) * factor, oversampledLength, oversampledMidi, pendingInputMidi);

    return oversampledMidi;
}

void ZRKProcessorOversampling::midiOutOfGraph (juce::MidiBuffer& hostMidi, int numSamples) noexcept
{
    hostMidi.clear();
    _takeDueEvents (pendingOutputMidi, hostMidi, numSamples);

    if (factor == 1)
    {
        hostMidi.addEvents (oversampledMidi, 0, numSamples, 0);
        return;
    }

    for (const auto event : oversampledMidi)
        if (event.samplePosition >= 0)
            _placeEvent (event, event.samplePosition / factor + midiOutLatency, numSamples, hostMidi, pendingOutputMidi);
}
