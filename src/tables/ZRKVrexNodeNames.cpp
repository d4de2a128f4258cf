/*
 * Translates node ids to names, and identifiers back to ids. Ids start at 1 and the tables at 0,
 * so each lookup subtracts 1, after isNodeId has kept other ids away from the unchecked array
 * access. The constructor fills the reverse map from the identifier table, so the two directions
 * agree.
 */
#include "tables/ZRKVrexNodeNames.h"

#include "tables/ZRKTableLookup.h"

namespace
{
    bool isNodeId (int nodeId) noexcept
    {
        return nodeId >= ZRKVrexNodeId::first && nodeId <= ZRKVrexNodeId::last;
    }
}

// Both lists follow the order of ZRKVrexNodeId. Node 7, macro1, reads index 6 and so gets
// "ZRKMacroNode_Mod_5" and "Macro 1". An entry added to or moved in one list alone would shift
// names onto the wrong ids.
ZRKVrexNodeNames::ZRKVrexNodeNames()
    : nodeIdentifierTable { "AudioInputNode",
                            "MidiInputNode",
                            "ZRKMorphingLFONode_Mod_1",
                            "ZRKClickableEnvelopeNode_Mod_2",
                            "ZRKClickableEnvelopeNode_Mod_3",
                            "ZRKEnvelopeFollowerNode_Mod_4",
                            "ZRKMacroNode_Mod_5",
                            "ZRKMacroNode_Mod_6",
                            "ZRKVrexInputNode_Main",
                            "ZRKVrexProcessorNode_Main",
                            "ZRKVrexFilterNode_Main",
                            "ZRKVrexOutputNode_Main",
                            "AudioOutputNode",
                            "MidiOutputNode" },
      nodeDisplayNameTable { "AudioInputNode",
                             "MidiInputNode",
                             "LFO",
                             "Curve 1",
                             "Curve 2",
                             "Follow",
                             "Macro 1",
                             "Macro 2",
                             {},
                             {},
                             {},
                             {},
                             "AudioOutputNode",
                             "MidiOutputNode" }
{
    for (int nodeId = ZRKVrexNodeId::first; nodeId <= ZRKVrexNodeId::last; ++nodeId)
        nodeNameToIdMap.emplace (nodeIdentifierTable[static_cast<size_t> (nodeId - 1)], nodeId);
}

const ZRKVrexNodeNames& ZRKVrexNodeNames::get()
{
    static const ZRKVrexNodeNames names;
    return names;
}

juce::String ZRKVrexNodeNames::identifierFor (int nodeId)
{
    return isNodeId (nodeId) ? get().nodeIdentifierTable[static_cast<size_t> (nodeId - 1)]
                             : juce::String (ZRKTableLookup::missingName);
}

// Ids 9 to 12 are valid but have no label, so they give an empty string and not the missing name.
juce::String ZRKVrexNodeNames::displayNameFor (int nodeId)
{
    return isNodeId (nodeId) ? get().nodeDisplayNameTable[static_cast<size_t> (nodeId - 1)]
                             : juce::String (ZRKTableLookup::missingName);
}
