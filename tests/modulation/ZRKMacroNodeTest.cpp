/*
 * Runs a macro node inside a services fixture that is built for one node id. The knob value goes
 * from the parameter row through prepare and runBlock to the samples and the published output, and
 * the name goes from a node-state property to the display name. The voice test skips that route:
 * it sets macroValue directly and calls the voice callbacks.
 */
#include <gtest/gtest.h>

#include "graph/ZRKNodeType.h"
#include "modulation/ZRKMacroNode.h"
#include "support/ModulatorNodeFixtures.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    using MacroNodeServices = vrex::test::ModulatorNodeServices<ZRKMacroNode>;

    void setMacroName (ZRKMacroNode& node, const juce::var& name)
    {
        node.getNodeState().setProperty (ZRKMacroNodeNames::get().macroName, name, nullptr);
    }
}

TEST (ZRKMacroNode, MacroValueFillsTheBlockAndTheSnapshot)
{
    for (const auto value : { 0.7f, 0.0f, 1.0f })
    {
        SCOPED_TRACE (value);
        MacroNodeServices services (ZRKVrexNodeId::macro1);
        services.row (0).setPlainValueNotifyingHost (value);
        // The knob is set before prepare and every sample must match it, so a ramp from an earlier
        // value within the block would fail.
        services.prepare (44100.0, 256);

        for (const auto sample : services.runBlock (256))
            EXPECT_NEAR (sample, value, 1e-6f);

        EXPECT_NEAR (services.node->publishedOutput.load(), value, 1e-6f);
    }
}

TEST (ZRKMacroNode, OutputBusIsTheOneMacroChannel)
{
    MacroNodeServices services (ZRKVrexNodeId::macro2);
    EXPECT_EQ (services.node->getTotalNumOutputChannels(), 1);
    EXPECT_EQ (services.node->getNodeType(), ZRKNodeType::macro);
}

TEST (ZRKMacroNode, DisplayNameAppendsTheUserNameUnlessItIsTheSlotName)
{
    struct Case { int nodeId; juce::var name; const char* expected; };
    // The slot name is compared without regard to case, and an added name is trimmed and gets its
    // words capitalised. An empty name still leaves the separator, while a missing one gives the
    // slot name alone. Ids 0 and 20 belong to no macro and use ERROR as slot name, which is why
    // "error" is not appended to it.
    const Case cases[] {
        { ZRKVrexNodeId::macro1, "Macro 1", "Macro 1" },
        { ZRKVrexNodeId::macro1, "macro 1", "Macro 1" },
        { ZRKVrexNodeId::macro1, "MACRO 1", "Macro 1" },
        { ZRKVrexNodeId::macro1, "Bass Boost", "Macro 1 - Bass Boost" },
        { ZRKVrexNodeId::macro1, "bass BOOST", "Macro 1 - Bass Boost" },
        { ZRKVrexNodeId::macro1, "drive", "Macro 1 - Drive" },
        { ZRKVrexNodeId::macro1, "  lfo depth ", "Macro 1 - LFO Depth" },
        { ZRKVrexNodeId::macro1, "", "Macro 1 - " },
        { ZRKVrexNodeId::macro1, juce::var(), "Macro 1" },
        { ZRKVrexNodeId::macro2, "Macro 2", "Macro 2" },
        { ZRKVrexNodeId::macro2, "wet-dry", "Macro 2 - Wet-Dry" },
        { 0, "Bass", "ERROR - Bass" },
        { 20, "error", "ERROR" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        MacroNodeServices services (c.nodeId);

        if (c.name.isVoid())
            services.node->getNodeState().removeProperty (ZRKMacroNodeNames::get().macroName, nullptr);
        else
            setMacroName (*services.node, c.name);

        EXPECT_EQ (services.node->getDisplayName(), juce::String (c.expected));
    }
}

TEST (ZRKMacroNode, ResetPutsTheNameBackToUntitled)
{
    MacroNodeServices services (ZRKVrexNodeId::macro1);
    EXPECT_EQ (services.node->getDisplayName(), "Macro 1 - Untitled");

    setMacroName (*services.node, "Macro 1");
    // The stored name is still returned in full, though the display name leaves it out as a
    // repeat.
    EXPECT_EQ (services.node->getMacroName(), "Macro 1");
    EXPECT_EQ (services.node->getDisplayName(), "Macro 1");

    // A preset without a tree for the node resets it.
    services.node->getNodeState().removeAllProperties (nullptr);
    services.node->initialiseNodeState();
    EXPECT_EQ (services.node->getMacroName(), "Untitled");
    EXPECT_EQ (services.node->getDisplayName(), "Macro 1 - Untitled");
}

TEST (ZRKMacroNode, VoiceEventsHandEachVoiceTheKnobValue)
{
    MacroNodeServices services (ZRKVrexNodeId::macro1);
    auto& voiced = services.node->getVoicedMods();
    // Sized by hand for two voices, so 0 and 1 are valid indices and the voice 5 used at the end
    // is not.
    voiced.voiceStartValues.assign (2, 0.0f);
    voiced.noteLevelValues.assign (2, 0.0f);
    voiced.lastVoiceValues.assign (2, 0.0f);

    services.node->macroValue = 0.3f;
    voiced.onVoiceNoteOn (1, juce::MPENote(), ZRKVoiceNoteOnState());
    EXPECT_EQ (voiced.voiceStartValues[1], 0.3f);
    EXPECT_EQ (voiced.lastVoiceValues[1], 0.3f);

    services.node->macroValue = 0.6f;
    voiced.onVoiceNoteLevel (0, ZRKNoteLevelModulationInfo());
    EXPECT_EQ (voiced.noteLevelValues[0], 0.6f);
    // Voice 0 had no note-on, and a level event must not write the start values.
    EXPECT_EQ (voiced.voiceStartValues[0], 0.0f);

    // Out-of-range voices are ignored.
    voiced.onVoiceNoteOn (5, juce::MPENote(), ZRKVoiceNoteOnState());
}
