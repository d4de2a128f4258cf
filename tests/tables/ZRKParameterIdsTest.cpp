/*
 * Checks the list of parameter ids against a hand-written table of owning node, local name and
 * first modulation channel. An id is the node's identifier, an underscore and the local name, and
 * the same local name leads to the channel in that node's channel map. The table thus ties
 * ZRKParameterIds, ZRKVrexNodeNames and ZRKNodeChannelMaps together, and a change in one of them
 * has to agree with the others.
 */
#include <gtest/gtest.h>

#include <set>

#include "tables/ZRKNodeChannelMaps.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexNodeNames.h"

TEST (ZRKParameterIds, EachKindIsItsNodesIdentifierAndNameAndModulatableKindsHaveTheirChannelBlock)
{
    // Kind order, owning node, node-local name and first modulation channel (-1: not modulatable).
    struct Kind
    {
        int nodeId;
        const char* name;
        int firstModulationChannel;
    };

    // The row number is the parameter's index, so a row inserted in the middle shifts the later
    // ones. Within a node the first channels rise by 12, and kinds with -1 take up no channels:
    // Split starts at 26 and NegPolReduction at 38, although NegPolAlgoOption lies between them.
    // The starting channel differs by node, for example 0 for the LFO, 2 for the processor and 4
    // for the output.
    const Kind kinds[] {
        { ZRKVrexNodeId::lfo, "MidiTrigger", 0 }, { ZRKVrexNodeId::lfo, "Rate", 12 },
        { ZRKVrexNodeId::lfo, "Type", 24 }, { ZRKVrexNodeId::lfo, "Randomize", 36 },
        { ZRKVrexNodeId::curve1, "MidiTrigger", 0 }, { ZRKVrexNodeId::curve1, "Rate", 12 },
        { ZRKVrexNodeId::curve2, "MidiTrigger", 0 }, { ZRKVrexNodeId::curve2, "Rate", 12 },
        { ZRKVrexNodeId::follower, "Attack", 2 }, { ZRKVrexNodeId::follower, "Release", 14 },
        { ZRKVrexNodeId::follower, "Gain", 26 },
        { ZRKVrexNodeId::macro1, "Macro", 0 }, { ZRKVrexNodeId::macro2, "Macro", 0 },
        { ZRKVrexNodeId::input, "InputGain", 2 },
        { ZRKVrexNodeId::processor, "Trim", 2 }, { ZRKVrexNodeId::processor, "StageCount", -1 },
        { ZRKVrexNodeId::processor, "PosPolAlgoOption", -1 }, { ZRKVrexNodeId::processor, "PosPolReduction", 14 },
        { ZRKVrexNodeId::processor, "Split", 26 }, { ZRKVrexNodeId::processor, "NegPolAlgoOption", -1 },
        { ZRKVrexNodeId::processor, "NegPolReduction", 38 }, { ZRKVrexNodeId::processor, "CrossoverSmooth", -1 },
        { ZRKVrexNodeId::processor, "Mode", -1 }, { ZRKVrexNodeId::processor, "LinkAmounts", -1 },
        { ZRKVrexNodeId::processor, "DELAY_DryWet", 50 }, { ZRKVrexNodeId::processor, "DELAY_Time", 62 },
        { ZRKVrexNodeId::processor, "DELAY_Feedback", 74 }, { ZRKVrexNodeId::processor, "DELAY_Mode", -1 },
        { ZRKVrexNodeId::processor, "DELAY_Lowpass", 86 }, { ZRKVrexNodeId::processor, "DELAY_Highpass", 98 },
        { ZRKVrexNodeId::processor, "DELAY_Spread", 110 }, { ZRKVrexNodeId::processor, "DistortFeedback", -1 },
        { ZRKVrexNodeId::filter, "DryWet", 2 }, { ZRKVrexNodeId::filter, "Cutoff", 14 },
        { ZRKVrexNodeId::filter, "Resonance", 26 }, { ZRKVrexNodeId::filter, "Mode", -1 },
        { ZRKVrexNodeId::filter, "Spread", 38 }, { ZRKVrexNodeId::filter, "Morph", 50 },
        { ZRKVrexNodeId::output, "WetDry", 4 }, { ZRKVrexNodeId::output, "OutputGain", 16 },
        { ZRKVrexNodeId::output, "LimitingOption", -1 },
    };

    const auto& ids = ZRKParameterIds::get();
    ASSERT_EQ (ids.size(), ZRKParameterIds::numParameters);
    // Both lengths are checked before the loop, which reads kinds as a plain array with no bounds
    // check.
    ASSERT_EQ (static_cast<int> (std::size (kinds)), ZRKParameterIds::numParameters);

    for (int kind = 0; kind < ZRKParameterIds::numParameters; ++kind)
    {
        const auto& expected = kinds[kind];
        SCOPED_TRACE (kind);

        // Row 25, for example, joins "ZRKVrexProcessorNode_Main", "_" and "DELAY_Time".
        EXPECT_EQ (ids[kind], ZRKVrexNodeNames::identifierFor (expected.nodeId) + "_" + expected.name);

        const auto* channels = ZRKNodeChannelMaps::forNodeId (expected.nodeId);
        // The map is reached through a pointer that the next check dereferences, so a null result
        // must end the test here.
        ASSERT_NE (channels, nullptr);
        // For DELAY_Time the channel asked for is "DELAY_TimeModIn0", expected at 62. For a kind
        // that can't be modulated the lookup must find no such channel and return -1.
        EXPECT_EQ (channels->inputChannelIndex (juce::String (expected.name) + "ModIn0"), expected.firstModulationChannel);
    }
}

TEST (ZRKParameterIds, IdsAreDistinctAndReadingOutsideTheListGivesEmptyText)
{
    const auto& ids = ZRKParameterIds::get();

    // A set drops repeated texts, so equal sizes mean no duplicates. Local names do repeat, such
    // as "Mode" in the processor and the filter; the node identifier in front keeps the ids apart.
    std::set<juce::String> distinct (ids.begin(), ids.end());
    EXPECT_EQ (static_cast<int> (distinct.size()), ids.size());

    EXPECT_EQ (ids[25], "ZRKVrexProcessorNode_Main_DELAY_Time");
    EXPECT_EQ (ids[40], "ZRKVrexOutputNode_Main_LimitingOption");
    // The indices just before the first id and just after the last one, 40, read as empty text.
    EXPECT_EQ (ids[-1], juce::String());
    EXPECT_EQ (ids[41], juce::String());
}
