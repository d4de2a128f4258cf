#pragma once

#include <vector>

#include <juce_data_structures/juce_data_structures.h>

class ZRKProcessorNodeBase;

/**
    Alternative nodes of which one is selected at a time: the selection is the integer property
    of the group's state tree named by the group's id. This product makes no group.
*/
struct ZRKProcessorGroup
{
    /** The node id of the selected member; -1 when the selection names no member. */
    int getSelectedNodeId() const;

    juce::String name;
    juce::String groupId;
    std::vector<ZRKProcessorNodeBase*> members;
    juce::ValueTree state;
};

/** A named set of processor groups; this product makes none and reads none. */
struct ZRKProcessorGroupBank
{
    juce::String name;
    juce::StringArray groupIds;
    juce::StringArray presetNames;
};
