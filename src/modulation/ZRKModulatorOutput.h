#pragma once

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
}
