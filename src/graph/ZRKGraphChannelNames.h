#pragma once

#include <juce_core/juce_core.h>

/**
    Node and channel names of saved graph connections. The graph's input and output nodes write
    their channels as decimal numbers; every product node writes them by the names of its node
    class's channel maps. Anything without a name is written "ERROR", which no reader accepts.
*/
namespace ZRKGraphChannelNames
{
    /** The node identifier of a node id, "ERROR" outside the product's ids. */
    juce::String nodeName (int nodeId);

    /** The name of an output (source) or input (destination) channel of a node. */
    juce::String channelName (int nodeId, int channel, bool outputSide);

    /** The channel of a saved name: the leading integer for the input and output nodes, else the map's index; -1 for none. */
    int channelIndex (int nodeId, const juce::String& name, bool outputSide);

    /** Whether an input channel of a node carries a modulator or depth signal (a "ModIn" or "ModDepthIn" channel). */
    bool isModulationInput (int nodeId, int channel);

    /** Whether a node id is one of the six modulators. */
    bool isModulatorNode (int nodeId);
}
