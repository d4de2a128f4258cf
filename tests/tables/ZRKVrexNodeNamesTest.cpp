/*
 * Checks the names of the graph's nodes in both directions: from node id to identifier and display
 * name, and from identifier back to id through nodeNameToIdMap. It also fixes what ids outside 1
 * to 14 give and that the map looks names up exactly.
 */
#include <gtest/gtest.h>

#include "tables/ZRKVrexNodeNames.h"

TEST (ZRKVrexNodeNames, EveryNodeIdHasItsIdentifierAndDisplayNameAndRoundTripsThroughTheNameMap)
{
    struct Row
    {
        int nodeId;
        const char* identifier;
        const char* displayName;
    };

    // For ids 3 to 8 the number after "Mod_" is the id minus 2, so "ZRKMacroNode_Mod_5" is node 7,
    // not 5. The four "_Main" nodes have an empty display name, which is a valid result and
    // differs from the "ERROR" of an unknown id.
    const Row rows[] {
        { 1, "AudioInputNode", "AudioInputNode" },
        { 2, "MidiInputNode", "MidiInputNode" },
        { 3, "ZRKMorphingLFONode_Mod_1", "LFO" },
        { 4, "ZRKClickableEnvelopeNode_Mod_2", "Curve 1" },
        { 5, "ZRKClickableEnvelopeNode_Mod_3", "Curve 2" },
        { 6, "ZRKEnvelopeFollowerNode_Mod_4", "Follow" },
        { 7, "ZRKMacroNode_Mod_5", "Macro 1" },
        { 8, "ZRKMacroNode_Mod_6", "Macro 2" },
        { 9, "ZRKVrexInputNode_Main", "" },
        { 10, "ZRKVrexProcessorNode_Main", "" },
        { 11, "ZRKVrexFilterNode_Main", "" },
        { 12, "ZRKVrexOutputNode_Main", "" },
        { 13, "AudioOutputNode", "AudioOutputNode" },
        { 14, "MidiOutputNode", "MidiOutputNode" },
    };

    const auto& map = ZRKVrexNodeNames::get().nodeNameToIdMap;
    // Equal sizes rule out further names in the map, which the loop over the rows would not
    // notice.
    EXPECT_EQ (map.size(), std::size (rows));

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.nodeId);

        EXPECT_EQ (ZRKVrexNodeNames::identifierFor (row.nodeId), row.identifier);
        EXPECT_EQ (ZRKVrexNodeNames::displayNameFor (row.nodeId), row.displayName);

        const auto found = map.find (ZRKVrexNodeNames::identifierFor (row.nodeId));
        // An unknown name gives the end iterator, which must not be dereferenced, so the test
        // stops here in that case.
        ASSERT_NE (found, map.end());
        EXPECT_EQ (found->second, row.nodeId);
    }
}

TEST (ZRKVrexNodeNames, IdsOutsideTheGraphReadAsError)
{
    // The ids just outside both ends of the range, and a negative one.
    for (int nodeId : { 0, 15, -1 })
    {
        EXPECT_EQ (ZRKVrexNodeNames::identifierFor (nodeId), "ERROR") << nodeId;
        EXPECT_EQ (ZRKVrexNodeNames::displayNameFor (nodeId), "ERROR") << nodeId;
    }
}

TEST (ZRKVrexNodeNames, TheNameMapComparesExactly)
{
    const auto& map = ZRKVrexNodeNames::get().nodeNameToIdMap;

    // "ERROR" is no key either, so the text given for an unknown id can't be turned back into a
    // node. The same holds for the empty display name.
    for (const char* name : { "zrkvrexfilternode_main", "ZRKVrexFilterNode_Main ", " AudioInputNode", "ERROR", "" })
        EXPECT_EQ (map.count (name), 0u) << name;
}
