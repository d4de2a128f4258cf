/*
 * Checks the channel maps of every node class against a layout table written out by hand. The
 * layouts give the audio inputs, the first channel of each parameter block, the input total and
 * the outputs; mapsOf fetches the maps for a node id, and the first three tests run through all
 * layouts with it. The remaining tests use literal names: examples that must resolve in both
 * directions, names that must not resolve, and node ids that share maps or have none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tables/ZRKNodeChannelMaps.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    // A modulated parameter's run of twelve input channels: six ModIn slots from firstChannel on,
    // then six ModDepthIn slots. Rate at 12 has its ModIn slots on 12 to 17 and its ModDepthIn
    // slots on 18 to 23.
    struct ParameterBlock
    {
        const char* parameter;
        int firstChannel;
    };

    /** One node class's layout as the design lays it out, independent of how the maps are built. */
    struct NodeLayout
    {
        int nodeId;
        std::vector<const char*> audioInputs;
        std::vector<ParameterBlock> blocks;
        // The audio inputs plus twelve channels for each block, without the MIDI channel: the
        // follower has 2 + 3 * 12 = 38.
        int numInputChannels;
        std::vector<const char*> outputs;
    };

    // Audio inputs and outputs are listed in channel order, since their position is the channel
    // the tests expect. Both curves and both macros have a row each, so every node id is looked
    // up, not just every class.
    const std::vector<NodeLayout> layouts {
        { ZRKVrexNodeId::lfo, {}, { { "MidiTrigger", 0 }, { "Rate", 12 }, { "Type", 24 }, { "Randomize", 36 } }, 48, { "ModOut" } },
        { ZRKVrexNodeId::curve1, {}, { { "MidiTrigger", 0 }, { "Rate", 12 } }, 24, { "ModOut" } },
        { ZRKVrexNodeId::curve2, {}, { { "MidiTrigger", 0 }, { "Rate", 12 } }, 24, { "ModOut" } },
        { ZRKVrexNodeId::follower, { "AudioIn0", "AudioIn1" }, { { "Attack", 2 }, { "Release", 14 }, { "Gain", 26 } }, 38, { "ModOut" } },
        { ZRKVrexNodeId::macro1, {}, { { "Macro", 0 } }, 12, { "MacroOut" } },
        { ZRKVrexNodeId::macro2, {}, { { "Macro", 0 } }, 12, { "MacroOut" } },
        { ZRKVrexNodeId::input, { "AudioIn0", "AudioIn1" }, { { "InputGain", 2 } }, 14,
          { "AudioOut0", "AudioOut1", "GlobalDryOut0", "GlobalDryOut1" } },
        { ZRKVrexNodeId::processor, { "AudioIn0", "AudioIn1" },
          { { "Trim", 2 }, { "PosPolReduction", 14 }, { "Split", 26 }, { "NegPolReduction", 38 }, { "DELAY_DryWet", 50 },
            { "DELAY_Time", 62 }, { "DELAY_Feedback", 74 }, { "DELAY_Lowpass", 86 }, { "DELAY_Highpass", 98 }, { "DELAY_Spread", 110 } },
          122, { "AudioOut0", "AudioOut1" } },
        { ZRKVrexNodeId::filter, { "AudioIn0", "AudioIn1" },
          { { "DryWet", 2 }, { "Cutoff", 14 }, { "Resonance", 26 }, { "Spread", 38 }, { "Morph", 50 } },
          62, { "AudioOut0", "AudioOut1" } },
        { ZRKVrexNodeId::output, { "GlobalDryIn0", "GlobalDryIn1", "WetAudioIn0", "WetAudioIn1" },
          { { "WetDry", 4 }, { "OutputGain", 16 } }, 28, { "AudioOut0", "AudioOut1" } },
    };

    // Only for node ids that have maps: the result is dereferenced, and forNodeId answers null for
    // the graph's edge nodes.
    const ZRKChannelNameMaps& mapsOf (int nodeId)
    {
        const auto* maps = ZRKNodeChannelMaps::forNodeId (nodeId);
        EXPECT_NE (maps, nullptr);
        return *maps;
    }
}

TEST (ZRKNodeChannelMaps, EveryNodeClassHasItsAudioInputsAndParameterBlocksAtTheirChannels)
{
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.nodeId);
        const auto& maps = mapsOf (layout.nodeId);

        for (int i = 0; i < static_cast<int> (layout.audioInputs.size()); ++i)
            EXPECT_EQ (maps.inputChannelIndex (layout.audioInputs[static_cast<size_t> (i)]), i);

        for (const auto& block : layout.blocks)
        {
            SCOPED_TRACE (block.parameter);
            const juce::String p (block.parameter);

            // Slot 5 of the filter's Morph, whose block starts at 50, is expected at 55 for ModIn
            // and at 50 + 6 + 5 = 61 for ModDepthIn.
            for (int slot = 0; slot < 6; ++slot)
            {
                EXPECT_EQ (maps.inputChannelIndex (p + "ModIn" + juce::String (slot)), block.firstChannel + slot);
                EXPECT_EQ (maps.inputChannelIndex (p + "ModDepthIn" + juce::String (slot)), block.firstChannel + 6 + slot);
            }
        }

        for (int i = 0; i < static_cast<int> (layout.outputs.size()); ++i)
            EXPECT_EQ (maps.outputChannelIndex (layout.outputs[static_cast<size_t> (i)]), i);
    }
}

// Equal sizes, a round trip from every name and a round trip from every index below the total
// together show that names and channels pair off one to one. An index without a channel answers
// "ERROR" and a name without one answers -1.
TEST (ZRKNodeChannelMaps, EachDirectionIsAnExactInverseWithoutGapsEndingAtTheLastChannel)
{
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.nodeId);
        const auto& maps = mapsOf (layout.nodeId);
        const auto numOutputs = static_cast<int> (layout.outputs.size());

        EXPECT_EQ (maps.getNumInputChannels(), layout.numInputChannels);
        EXPECT_EQ (maps.getNumOutputChannels(), numOutputs);

        // The channels below MIDI plus the MIDI channel, in both directions.
        EXPECT_EQ (maps.inputChannelIndexByName.size(), static_cast<size_t> (layout.numInputChannels + 1));
        EXPECT_EQ (maps.inputChannelNameByIndex.size(), static_cast<size_t> (layout.numInputChannels + 1));
        EXPECT_EQ (maps.outputChannelIndexByName.size(), static_cast<size_t> (numOutputs + 1));
        EXPECT_EQ (maps.outputChannelNameByIndex.size(), static_cast<size_t> (numOutputs + 1));

        // Two names on one channel would fail here, because the channel leads back to only one of
        // them.
        for (const auto& [name, index] : maps.inputChannelIndexByName)
            EXPECT_EQ (maps.inputChannelName (index), name);

        for (const auto& [name, index] : maps.outputChannelIndexByName)
            EXPECT_EQ (maps.outputChannelName (index), name);

        // A gap would answer "ERROR", which resolves to -1 and not to the index it came from.
        for (int index = 0; index < layout.numInputChannels; ++index)
            EXPECT_EQ (maps.inputChannelIndex (maps.inputChannelName (index)), index) << index;

        // The first index past the last channel must already be unknown, although the MIDI channel
        // exists much further up.
        EXPECT_EQ (maps.inputChannelName (layout.numInputChannels), "ERROR");
        EXPECT_EQ (maps.outputChannelName (numOutputs), "ERROR");
        EXPECT_EQ (maps.inputChannelName (-1), "ERROR");
        // "ERROR" is only an answer and never an entry, so passing it back in does not lead to a
        // channel.
        EXPECT_EQ (maps.inputChannelIndex ("ERROR"), -1);
        EXPECT_EQ (maps.outputChannelIndex ("ERROR"), -1);
    }
}

// The largest layout has 122 input channels, so 4096 lies clear of every audio and modulation
// channel and can be the same in all maps.
TEST (ZRKNodeChannelMaps, MidiChannelIndexIs4096InEveryMapBothWays)
{
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.nodeId);
        const auto& maps = mapsOf (layout.nodeId);

        EXPECT_EQ (maps.inputChannelIndex ("MidiChannelIndex"), 4096);
        EXPECT_EQ (maps.outputChannelIndex ("MidiChannelIndex"), 4096);
        EXPECT_EQ (maps.inputChannelName (4096), "MidiChannelIndex");
        EXPECT_EQ (maps.outputChannelName (4096), "MidiChannelIndex");
    }
}

// The names are spelled out here, where the layout test puts them together from parts.
// DELAY_Spread starts at 110, so its ModDepthIn5 is 110 + 6 + 5 = 121, the processor's last input.
TEST (ZRKNodeChannelMaps, NamedExamplesResolveToTheirChannels)
{
    struct Example
    {
        int nodeId;
        // Inputs and outputs are numbered separately, so an index means nothing without its
        // direction: on the input node, 2 is "InputGainModIn0" going in and "GlobalDryOut0" coming
        // out.
        bool isOutput;
        const char* name;
        int index;
    };

    const Example examples[] {
        { ZRKVrexNodeId::lfo, false, "TypeModIn0", 24 },
        { ZRKVrexNodeId::lfo, false, "TypeModDepthIn5", 35 },
        { ZRKVrexNodeId::lfo, false, "RandomizeModDepthIn5", 47 },
        { ZRKVrexNodeId::curve1, false, "RateModIn1", 13 },
        { ZRKVrexNodeId::curve2, false, "RateModIn1", 13 },
        { ZRKVrexNodeId::curve1, false, "RateModDepthIn0", 18 },
        { ZRKVrexNodeId::follower, false, "ReleaseModIn0", 14 },
        { ZRKVrexNodeId::follower, false, "ReleaseModIn2", 16 },
        { ZRKVrexNodeId::follower, false, "GainModDepthIn0", 32 },
        { ZRKVrexNodeId::input, false, "InputGainModDepthIn0", 8 },
        { ZRKVrexNodeId::input, true, "GlobalDryOut0", 2 },
        { ZRKVrexNodeId::input, true, "GlobalDryOut1", 3 },
        { ZRKVrexNodeId::processor, false, "TrimModIn0", 2 },
        { ZRKVrexNodeId::processor, false, "TrimModDepthIn0", 8 },
        { ZRKVrexNodeId::processor, false, "PosPolReductionModIn0", 14 },
        { ZRKVrexNodeId::processor, false, "DELAY_TimeModIn3", 65 },
        { ZRKVrexNodeId::processor, false, "DELAY_SpreadModDepthIn5", 121 },
        { ZRKVrexNodeId::filter, false, "DryWetModIn0", 2 },
        { ZRKVrexNodeId::filter, false, "CutoffModIn0", 14 },
        { ZRKVrexNodeId::filter, false, "SpreadModIn0", 38 },
        { ZRKVrexNodeId::filter, false, "MorphModDepthIn5", 61 },
        { ZRKVrexNodeId::output, false, "WetDryModIn0", 4 },
        { ZRKVrexNodeId::output, false, "OutputGainModDepthIn5", 27 },
    };

    for (const auto& example : examples)
    {
        SCOPED_TRACE (juce::String (example.nodeId) + " " + example.name);
        const auto& maps = mapsOf (example.nodeId);

        EXPECT_EQ (example.isOutput ? maps.outputChannelIndex (example.name) : maps.inputChannelIndex (example.name), example.index);
        EXPECT_EQ (example.isOutput ? maps.outputChannelName (example.index) : maps.inputChannelName (example.index), example.name);
    }
}

// Lookups match the whole name exactly. A different case or a trailing space is enough to miss,
// and so is a name that belongs to another class or to the other direction.
TEST (ZRKNodeChannelMaps, NamesOfOtherClassesOrInAnotherSpellingDoNotResolve)
{
    struct Missing
    {
        int nodeId;
        bool isOutput;
        const char* name;
    };

    const Missing missing[] {
        { ZRKVrexNodeId::macro1, true, "ModOut" },            // a macro's output is "MacroOut"
        { ZRKVrexNodeId::processor, true, "GlobalDryOut0" },  // the dry copy leaves the input node only
        { ZRKVrexNodeId::filter, true, "GlobalDryOut0" },
        { ZRKVrexNodeId::output, false, "AudioIn0" },         // the output node's inputs are dry and wet pairs
        { ZRKVrexNodeId::output, false, "DryWetModIn0" },     // the filter's mix is DryWet, the output's WetDry
        { ZRKVrexNodeId::filter, false, "WetDryModIn0" },
        { ZRKVrexNodeId::filter, false, "GlobalDryIn0" },
        { ZRKVrexNodeId::lfo, false, "AudioIn0" },
        { ZRKVrexNodeId::processor, false, "trimModIn0" },
        { ZRKVrexNodeId::processor, false, "TrimModIn0 " },
        { ZRKVrexNodeId::processor, false, "midichannelindex" },
        { ZRKVrexNodeId::processor, false, "StageCountModIn0" }, // parameters without modulation take no channels
        { ZRKVrexNodeId::processor, false, "DELAY_ModeModIn0" },
        { ZRKVrexNodeId::filter, false, "ModeModIn0" },
        { ZRKVrexNodeId::output, false, "LimitingOptionModIn0" },
    };

    for (const auto& entry : missing)
    {
        SCOPED_TRACE (juce::String (entry.nodeId) + " " + entry.name);
        const auto& maps = mapsOf (entry.nodeId);

        EXPECT_EQ (entry.isOutput ? maps.outputChannelIndex (entry.name) : maps.inputChannelIndex (entry.name), -1);
    }
}

TEST (ZRKNodeChannelMaps, NodesOfOneClassShareItsMapsAndGraphEdgeNodesHaveNone)
{
    // The addresses are compared, so the two nodes must get the same map object and not just equal
    // contents.
    EXPECT_EQ (ZRKNodeChannelMaps::forNodeId (ZRKVrexNodeId::curve1), ZRKNodeChannelMaps::forNodeId (ZRKVrexNodeId::curve2));
    EXPECT_EQ (ZRKNodeChannelMaps::forNodeId (ZRKVrexNodeId::macro1), ZRKNodeChannelMaps::forNodeId (ZRKVrexNodeId::macro2));

    // The plain ids 0 and 15 must get the same null answer as the four named graph edge nodes.
    for (int nodeId : { 0, ZRKVrexNodeId::audioInput, ZRKVrexNodeId::midiInput, ZRKVrexNodeId::audioOutput, ZRKVrexNodeId::midiOutput, 15 })
        EXPECT_EQ (ZRKNodeChannelMaps::forNodeId (nodeId), nullptr) << nodeId;
}
