/*
 * Checks the property name stems of every modulated parameter against literal spellings and
 * against the channel maps of the node classes. The first test looks up single stems by kind. The
 * second walks the list from allNodeClasses, recovers each parameter's name from its first stem,
 * and uses that name both to rebuild the other stems and to find the parameter's input channels,
 * so stems and channels are held to the same names and the same order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tables/ZRKClickableEnvelopeNodeNames.h"
#include "tables/ZRKEnvelopeFollowerNodeNames.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKMorphingLFONodeNames.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexInputNodeNames.h"
#include "tables/ZRKVrexOutputNodeNames.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    // One node class with its channel maps and its stem arrays. The maps are held by reference and
    // the stems by address, so the tables must outlive the list.
    struct NodeClassStems
    {
        const char* nodeClass;
        const ZRKChannelNameMaps& channels;
        std::vector<const ZRKModulationPropertyStems*> stems;
    };

    // The stems of a class must be listed in the order of its channel blocks, because the test
    // that walks them counts channels as it goes. With the LFO's type before its rate, Type would
    // be expected at channel 12 and found at 24.
    std::vector<NodeClassStems> allNodeClasses()
    {
        const auto& lfo = ZRKMorphingLFONodeNames::get();
        const auto& curve = ZRKClickableEnvelopeNodeNames::get();
        const auto& follower = ZRKEnvelopeFollowerNodeNames::get();
        const auto& macro = ZRKMacroNodeNames::get();
        const auto& input = ZRKVrexInputNodeNames::get();
        const auto& processor = ZRKVrexProcessorNodeNames::get();
        const auto& filter = ZRKVrexFilterNodeNames::get();
        const auto& output = ZRKVrexOutputNodeNames::get();

        return {
            { "LFO", lfo.channels, { &lfo.midiTriggerStems, &lfo.rateStems, &lfo.typeStems, &lfo.randomizeStems } },
            { "curve", curve.channels, { &curve.midiTriggerStems, &curve.rateStems } },
            { "follower", follower.channels, { &follower.attackStems, &follower.releaseStems, &follower.gainStems } },
            { "macro", macro.channels, { &macro.macroStems } },
            { "input", input.channels, { &input.inputGainStems } },
            { "distortion", processor.channels,
              { &processor.trimStems, &processor.posPolReductionStems, &processor.splitStems, &processor.negPolReductionStems,
                &processor.delayDryWetStems, &processor.delayTimeStems, &processor.delayFeedbackStems,
                &processor.delayLowpassStems, &processor.delayHighpassStems, &processor.delaySpreadStems } },
            { "filter", filter.channels,
              { &filter.dryWetStems, &filter.cutoffStems, &filter.resonanceStems, &filter.spreadStems, &filter.morphStems } },
            { "output", output.channels, { &output.wetDryStems, &output.outputGainStems } },
        };
    }
}

// The expected texts are whole literals, so a mistake in how stems are put together cannot repeat
// itself here. Note the word order: the property is "DepthModRange", while the depth channels are
// named "ModDepthIn".
TEST (ZRKModulationPropertyStems, StemsFollowTheKindOrderWithTheirExactSpelling)
{
    struct Example
    {
        const ZRKModulationPropertyStems& stems;
        // A ZRKModulationPropertyKind value, used directly as the position in the stems.
        int kind;
        const char* text;
    };

    const Example examples[] {
        { ZRKVrexFilterNodeNames::get().cutoffStems, ZRKModulationPropertyKind::ModAmount, "CutoffModAmount" },
        { ZRKVrexFilterNodeNames::get().cutoffStems, ZRKModulationPropertyKind::ModBypass, "CutoffModBypass" },
        { ZRKVrexFilterNodeNames::get().cutoffStems, ZRKModulationPropertyKind::ModBiPolar, "CutoffModBiPolar" },
        { ZRKVrexFilterNodeNames::get().resonanceStems, ZRKModulationPropertyKind::ModRemapSkew, "ResonanceModRemapSkew" },
        { ZRKVrexFilterNodeNames::get().morphStems, ZRKModulationPropertyKind::DepthModRange, "MorphDepthModRange" },
        { ZRKVrexProcessorNodeNames::get().posPolReductionStems, ZRKModulationPropertyKind::ModBiPolar, "PosPolReductionModBiPolar" },
        { ZRKVrexProcessorNodeNames::get().delayTimeStems, ZRKModulationPropertyKind::ModRemapSkew, "DELAY_TimeModRemapSkew" },
        { ZRKVrexProcessorNodeNames::get().delaySpreadStems, ZRKModulationPropertyKind::DepthModRange, "DELAY_SpreadDepthModRange" },
        { ZRKMorphingLFONodeNames::get().midiTriggerStems, ZRKModulationPropertyKind::ModAmount, "MidiTriggerModAmount" },
        { ZRKMorphingLFONodeNames::get().randomizeStems, ZRKModulationPropertyKind::DepthModRange, "RandomizeDepthModRange" },
        { ZRKMacroNodeNames::get().macroStems, ZRKModulationPropertyKind::DepthModRange, "MacroDepthModRange" },
        { ZRKVrexInputNodeNames::get().inputGainStems, ZRKModulationPropertyKind::ModAmount, "InputGainModAmount" },
        { ZRKVrexOutputNodeNames::get().outputGainStems, ZRKModulationPropertyKind::DepthModRange, "OutputGainDepthModRange" },
    };

    for (const auto& example : examples)
        EXPECT_EQ (example.stems[static_cast<size_t> (example.kind)], example.text);
}

// Each class is walked with a running channel number that starts at its first block and grows by
// one block per parameter. The filter starts at 2 behind its audio inputs, passes 14, 26, 38 and
// 50, and ends at 62, its number of input channels.
TEST (ZRKModulationPropertyStems, EveryClassHasStemsForExactlyTheParametersThatHaveChannelBlocks)
{
    // The position of a suffix is the kind it belongs to, so this order must match that of the
    // stems.
    const char* suffixes[] { "ModAmount", "ModBypass", "ModBiPolar", "ModRemapSkew", "DepthModRange" };

    for (const auto& nodeClass : allNodeClasses())
    {
        SCOPED_TRACE (nodeClass.nodeClass);
        // The start is looked up because audio inputs come first in some classes: it is 0 for the
        // LFO, 2 for the filter and 4 for the output. A name that does not resolve gives -1, and
        // the count then misses the total at the end.
        int expectedFirstChannel = nodeClass.channels.inputChannelIndex (nodeClass.stems.front()->front().upToLastOccurrenceOf ("ModAmount", false, false) + "ModIn0");

        for (const auto* stems : nodeClass.stems)
        {
            // The first stem is the ModAmount one, so cutting that suffix leaves the bare
            // parameter: "CutoffModAmount" gives "Cutoff", whose first channel is then
            // "CutoffModIn0".
            const auto parameter = stems->front().upToLastOccurrenceOf ("ModAmount", false, false);
            SCOPED_TRACE (parameter);

            for (size_t kind = 0; kind < std::size (suffixes); ++kind)
                EXPECT_EQ ((*stems)[kind], parameter + suffixes[kind]);

            // The stems come in the order of the channel blocks, one block after the other.
            EXPECT_EQ (nodeClass.channels.inputChannelIndex (parameter + "ModIn0"), expectedFirstChannel);
            expectedFirstChannel += ZRKChannelNameMaps::channelsPerParameter;
        }

        // A parameter with channels but no stems in the list would leave the count one block
        // short. The MIDI channel is not part of this number.
        EXPECT_EQ (expectedFirstChannel, nodeClass.channels.getNumInputChannels());
    }
}
