/*
 * Small helpers for a modulator's block: they count note-ons, turn a tempo division into Hz, turn
 * the host position into a phase and write out the finished value. They hold no state of their
 * own. The position is cached in the caller's thisBlock, which has to be empty when a new block
 * starts, or the old position comes back.
 */
#include "modulation/ZRKModulatorOutput.h"

#include <algorithm>
#include <cmath>

#include "graph/ZRKProcessorNodeBase.h"
#include "parameters/ZRKTempoSync.h"

void ZRKModulatorOutput::publishBlockValue (ZRKProcessorNodeBase& node, juce::AudioBuffer<float>& buffer,
                                            float value, bool keepHistory) noexcept
{
    if (buffer.getNumChannels() > 0)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), value, buffer.getNumSamples());

    if (keepHistory)
        for (const auto& history : node.getOutputHistories())
            history->write (value);

    node.getVoicedMods().resetNoteLevelValues();
}

int ZRKModulatorOutput::countRetriggeringNoteOns (const juce::MidiBuffer& midi) noexcept
{
    constexpr int noteOnNibble = 0x90;
    int count = 0;

    // The size test runs first so that data[2] exists. Bytes 0x93 60 100 count; 0x93 60 0 does
    // not, as MIDI treats velocity 0 as a note-off.
    for (const auto metadata : midi)
        if (metadata.numBytes >= 3 && (metadata.data[0] & 0xf0) == noteOnNibble && metadata.data[2] != 0)
            ++count;

    return count;
}

float ZRKModulatorOutput::tempoSyncedRateHz (double sampleRate, float divisionIndex, float bpm) noexcept
{
    // The result is used as a length in samples: 24000 at a sample rate of 48000 gives 2 Hz.
    const auto samplesPerCycle = ZRKTempoSync::syncIndexToSecondsInverted (sampleRate, static_cast<int> (std::round (divisionIndex)),
                                                                          static_cast<double> (bpm));
    return samplesPerCycle > 0.0 ? static_cast<float> (sampleRate / samplesPerCycle) : 0.0f;
}

juce::int64 ZRKModulatorOutput::readHostSamplePosition (juce::AudioPlayHead* playHead, std::optional<juce::int64>& thisBlock,
                                                        const std::optional<juce::int64>& previousBlock) noexcept
{
    if (! thisBlock.has_value())
    {
        const auto position = playHead != nullptr ? playHead->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();

        // thisBlock stays empty on this path, so a later call in the same block asks the play head
        // again.
        if (! position.hasValue())
            return previousBlock.value_or (0);

        const auto samples = position->getTimeInSamples();
        thisBlock = samples.hasValue() ? *samples : 0;
    }

    return *thisBlock;
}

double ZRKModulatorOutput::hostMatchedPhase (juce::int64 position, double samplesPerCycle, double fallback) noexcept
{
    constexpr double maxPhase = 0.9999999999999998;

    // The negated comparison also catches NaN; a rate of 0 Hz arrives here as an infinite length.
    if (! (samplesPerCycle > 0.0) || ! std::isfinite (samplesPerCycle))
        return fallback;

    // fmod keeps the sign, so floor lifts positions before zero: -12000 in a 48000-sample cycle
    // gives -0.25, then 0.75. The clamp catches a tiny negative whose sum rounds up to 1.
    const auto cycles = std::fmod (static_cast<double> (position), samplesPerCycle) / samplesPerCycle;
    return std::clamp (cycles - std::floor (cycles), 0.0, maxPhase);
}
