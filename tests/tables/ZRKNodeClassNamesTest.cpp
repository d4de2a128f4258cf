/*
 * Checks that each name in ZRKNodeClassNames, followed by an underscore, begins the identifier of
 * the nodes listed here for that type. The position in the list is the node type, so reordering
 * the class names or renaming a node's identifier breaks the match.
 */
#include <gtest/gtest.h>

#include "tables/ZRKNodeClassNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexNodeNames.h"

TEST (ZRKNodeClassNames, EachNodeTypeNamesTheClassThatBeginsItsNodesIdentifiers)
{
    // Node type (input, distortion, filter, output, follower, curve, macro, LFO) and its nodes.
    const std::vector<std::vector<int>> nodesOfType {
        { ZRKVrexNodeId::input }, { ZRKVrexNodeId::processor }, { ZRKVrexNodeId::filter }, { ZRKVrexNodeId::output },
        { ZRKVrexNodeId::follower }, { ZRKVrexNodeId::curve1, ZRKVrexNodeId::curve2 },
        { ZRKVrexNodeId::macro1, ZRKVrexNodeId::macro2 }, { ZRKVrexNodeId::lfo },
    };

    const auto& classNames = ZRKNodeClassNames::get();
    // A difference in length must end the test here, because the loop uses type as an index into
    // nodesOfType, and std::vector does not check it.
    ASSERT_EQ (classNames.size(), static_cast<int> (nodesOfType.size()));

    for (int type = 0; type < classNames.size(); ++type)
        for (int nodeId : nodesOfType[static_cast<size_t> (type)])
            EXPECT_TRUE (ZRKVrexNodeNames::identifierFor (nodeId).startsWith (classNames[type] + "_"))
                << type << " " << nodeId;
}
