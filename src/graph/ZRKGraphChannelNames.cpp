/*
 * Translates between a channel of a node and the text that stands for it in a saved connection, in
 * both directions. The input and output nodes are handled before the channel maps are looked up,
 * so their names are plain numbers; an id without maps ends in the error name or -1.
 */
#include "graph/ZRKGraphChannelNames.h"

#include "tables/ZRKNodeChannelMaps.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexNodeNames.h"

namespace
{
    bool isEdgeNode (int nodeId)
    {
        return nodeId == ZRKVrexNodeId::audioInput || nodeId == ZRKVrexNodeId::midiInput
            || nodeId == ZRKVrexNodeId::audioOutput || nodeId == ZRKVrexNodeId::midiOutput;
    }

    const char* const noName = "ERROR";
}

juce::String ZRKGraphChannelNames::nodeName (int nodeId)
{
    return ZRKVrexNodeNames::identifierFor (nodeId);
}

juce::String ZRKGraphChannelNames::channelName (int nodeId, int channel, bool outputSide)
{
    if (isEdgeNode (nodeId))
        return juce::String (channel);

    if (const auto* maps = ZRKNodeChannelMaps::forNodeId (nodeId))
        return outputSide ? maps->outputChannelName (channel) : maps->inputChannelName (channel);

    return noName;
}

int ZRKGraphChannelNames::channelIndex (int nodeId, const juce::String& name, bool outputSide)
{
    if (isEdgeNode (nodeId))
        return name.getIntValue();

    if (const auto* maps = ZRKNodeChannelMaps::forNodeId (nodeId))
        return outputSide ? maps->outputChannelIndex (name) : maps->inputChannelIndex (name);

    return -1;
}

bool ZRKGraphChannelNames::isModulationInput (int nodeId, int channel)
{
    const auto* maps = ZRKNodeChannelMaps::forNodeId (nodeId);

    if (maps == nullptr)
        return false;

    const auto name = maps->inputChannelName (channel);
    // Both tests are needed, because "ModDepthIn" does not contain "ModIn".
    return name.contains ("ModIn") || name.contains ("ModDepthIn");
}

bool ZRKGraphChannelNames::isModulatorNode (int nodeId)
{
    // Relies on the modulator ids being consecutive from lfo to macro2; an id inserted between
    // them would count as a modulator too.
    return nodeId >= ZRKVrexNodeId::lfo && nodeId <= ZRKVrexNodeId::macro2;
}
