#pragma once

#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>

#include "tables/ZRKNodeChannelMaps.h"

class ZRKProcessorNodeBase;

/**
    The pattern every modulator node (LFO, curves, follower, macros) shares: its buses come from
    its node's channel map, and each block publishes one value as a constant channel 0, which the
    graph carries to the modulation inputs of the connected parameters (they read its first sample).
*/
namespace ZRKModulatorOutput
{
    /**
        The buses of a modulator node: its modulation inputs and its one output, as the channel map
        names them. Buses is the processor's BusesProperties, which only a processor class may name.
    */
    template <typename Buses>
    Buses makeBuses (int nodeId)
    {
        const auto* maps = ZRKNodeChannelMaps::forNodeId (nodeId);
        Buses buses;

        if (maps != nullptr && maps->getNumInputChannels() > 0)
            buses = buses.withInput ("Inputs", juce::AudioChannelSet::discreteChannels (maps->getNumInputChannels()), true);

        if (maps != nullptr && maps->getNumOutputChannels() > 0)
            buses = buses.withOutput ("Outputs", juce::AudioChannelSet::discreteChannels (maps->getNumOutputChannels()), true);

        return buses;
    }

    /**
        The end of a modulator's block: fills channel 0 with the value, appends it to the node's
        output history when it keeps one, and puts every voice's note-level value to its reset value.
    */
    void publishBlockValue (ZRKProcessorNodeBase& node, juce::AudioBuffer<float>& buffer, float value, bool keepHistory) noexcept;

    /** The note-ons (any channel, velocity above 0) in a block; the buffer is walked in place, nothing is allocated. */
    int countRetriggeringNoteOns (const juce::MidiBuffer& midi) noexcept;

    /** The rate in Hz of one cycle per tempo-synced division (inverted list), the index rounded, at a tempo. */
    float tempoSyncedRateHz (double sampleRate, float divisionIndex, float bpm) noexcept;

    /**
        The host position in samples for this block, read from the play head once per block into
        thisBlock (0 when the host gives a position without samples); without a position, the
        previous block's, else 0.
    */
    juce::int64 readHostSamplePosition (juce::AudioPlayHead* playHead, std::optional<juce::int64>& thisBlock,
                                        const std::optional<juce::int64>& previousBlock) noexcept;

    /** The phase in [0, 1) of a cycle of the given length in samples that matches a host position; fallback when the length is not positive. */
    double hostMatchedPhase (juce::int64 position, double samplesPerCycle, double fallback) noexcept;
}
