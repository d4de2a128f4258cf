#pragma once

#include <array>
#include <map>

#include <juce_core/juce_core.h>

#include "tables/ZRKVrexNodeId.h"

/**
    The names of the product graph's nodes: the node identifier that types a node's state tree,
    begins its parameter ids and names it in saved connections, and the label the editor shows.
    Built once on first use and never changed.
*/
struct ZRKVrexNodeNames
{
    /** Node identifiers, indexed by node id - 1. */
    std::array<juce::String, ZRKVrexNodeId::numNodes> nodeIdentifierTable;

    /** Display names, indexed by node id - 1; the four signal-path nodes have none. */
    std::array<juce::String, ZRKVrexNodeId::numNodes> nodeDisplayNameTable;

    /** Node identifier to node id, the fourteen pairs; keys compare exactly. */
    std::map<juce::String, int> nodeNameToIdMap;

    /** The shared tables. */
    static const ZRKVrexNodeNames& get();

    /** The identifier of a node id, or "ERROR" outside 1 to 14. */
    static juce::String identifierFor (int nodeId);

    /** The display name of a node id, or "ERROR" outside 1 to 14. */
    static juce::String displayNameFor (int nodeId);

private:
    ZRKVrexNodeNames();
};
