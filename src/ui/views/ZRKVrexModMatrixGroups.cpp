/*
 * Builds the target menu's group list afresh on each call, as plain data: titles, node ids and a
 * flag, with the entries' order giving the menu order.
 */
#include "ui/views/ZRKVrexModMatrixGroups.h"

#include "tables/ZRKVrexNodeId.h"

namespace ZRKVrexModMatrixGroups
{
    juce::Array<ZRKModMatrixNodeGroup> make()
    {
        using namespace ZRKVrexNodeId;

        juce::Array<ZRKModMatrixNodeGroup> groups;
        // The processor node is listed here and under Feedback; the second field holds the name
        // that tells the two apart.
        groups.add ({ "Distortion", "Distortion", { input, processor }, false });
        groups.add ({ "Feedback", "Feedback", { processor }, false });
        groups.add ({ "Filter", "Filter", { filter }, false });
        groups.add ({ "Global", "Global", { output }, false });
        groups.add ({ {}, {}, {}, true });
        groups.add ({ "Macro", {}, { macro1, macro2 }, false });
        groups.add ({ "Follower", {}, { follower }, false });
        groups.add ({ "LFO", {}, { lfo }, false });
        groups.add ({ "Curve 1", {}, { curve1 }, false });
        groups.add ({ "Curve 2", {}, { curve2 }, false });
        return groups;
    }
}
