#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "tables/ZRKNodeChannelMaps.h"

/**
    The buses of a product node: one discrete input and one discrete output bus as wide as its
    channel maps. Buses is the processor's BusesProperties, which only a processor class may name.
*/
template <typename Buses>
Buses makeNodeBuses (int nodeId)
{
    Buses buses;
    const auto* maps = ZRKNodeChannelMaps::forNodeId (nodeId);

    if (maps != nullptr && maps->getNumInputChannels() > 0)
        buses = buses.withInput ("Inputs", juce::AudioChannelSet::discreteChannels (maps->getNumInputChannels()), true);

    if (maps != nullptr && maps->getNumOutputChannels() > 0)
        buses = buses.withOutput ("Outputs", juce::AudioChannelSet::discreteChannels (maps->getNumOutputChannels()), true);

    return buses;
}
