#pragma once

#include <juce_data_structures/juce_data_structures.h>

class ZRKAudioGraphManagerInterface;

/**
    Applies the node section of a preset or of the host's saved state to every node of the graph:
    each node, suspended meanwhile, takes its saved tree (its defaults when the section has none
    for it) and then reads its settings from it. Runs before the parameter values are applied, so
    every parameter has its stored mapping when its value arrives.
*/
namespace ZRKNodeStateLoader
{
    /** nodeProperties holds one child per node, typed by the node identifier; it is not changed. */
    void applyToNodes (ZRKAudioGraphManagerInterface& graph, const juce::ValueTree& nodeProperties, bool restoringHostState);
}
