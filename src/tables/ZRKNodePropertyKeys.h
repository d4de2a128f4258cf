#pragma once

#include <vector>

#include <juce_core/juce_core.h>

/** Node-state keys that several parts read or write on any node's state tree. */
namespace ZRKNodePropertyKeys
{
    /** Positions in the key list: the node's bypass state and the last loaded sub-preset's name. */
    enum : size_t
    {
        bypassed = 0,
        subPresetName = 1
    };

    /** "Bypassed", "SubPresetName"; built once on first use and never grows. */
    const std::vector<juce::Identifier>& get();
}
