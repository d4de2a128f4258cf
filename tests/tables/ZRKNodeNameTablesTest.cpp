/*
 * Pins the exact text of property keys taken from eight node name tables. Keys and expected texts
 * stand side by side in one list, and a single loop compares them. The texts are spelled out as
 * literals, so a changed spelling in a table shows up here instead of passing unseen.
 */
#include <gtest/gtest.h>

#include "tables/ZRKClickableEnvelopeNodeNames.h"
#include "tables/ZRKEnvelopeFollowerNodeNames.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKMorphingLFONodeNames.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexInputNodeNames.h"
#include "tables/ZRKVrexOutputNodeNames.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

TEST (ZRKNodeNameTables, NodeStateKeysAreTheTextsThatSavedStatesCarry)
{
    const auto& lfo = ZRKMorphingLFONodeNames::get();
    const auto& curve = ZRKClickableEnvelopeNodeNames::get();
    const auto& follower = ZRKEnvelopeFollowerNodeNames::get();
    const auto& macro = ZRKMacroNodeNames::get();
    const auto& input = ZRKVrexInputNodeNames::get();
    const auto& processor = ZRKVrexProcessorNodeNames::get();
    const auto& filter = ZRKVrexFilterNodeNames::get();
    const auto& output = ZRKVrexOutputNodeNames::get();

    // The pairs refer to the tables' own Identifier objects and copy none of them. Spelling
    // follows no single pattern, so a key can't be derived from its member name:
    // delayTimeCurrentMapping is "DELAY_TimeCurrentMapping", while delayBypassed is
    // "DelayBypassed". The LFO and curve tables both use "RateCurrentMapping", so a key's text
    // alone does not tell which table it came from.
    const std::pair<const juce::Identifier&, const char*> keys[] {
        { lfo.rateCurrentMapping, "RateCurrentMapping" },
        { lfo.typeCurrentMapping, "TypeCurrentMapping" },
        { curve.rateCurrentMapping, "RateCurrentMapping" },
        { curve.envelopeName, "EnvelopeName" },
        { follower.attackCurrentMapping, "AttackCurrentMapping" },
        { follower.releaseCurrentMapping, "ReleaseCurrentMapping" },
        { macro.macroName, "MacroName" },
        { input.inputGainCurrentMapping, "InputGainCurrentMapping" },
        { filter.cutoffCurrentMapping, "CutoffCurrentMapping" },
        { filter.ampModLevel, "AMP_MOD_LEVEL" },
        { filter.multibandFilter, "MultibandFilter" },
        { output.dcFilterActive, "DCFilterActive" },
        { processor.delayTimeCurrentMapping, "DELAY_TimeCurrentMapping" },
        { processor.delayBypassed, "DelayBypassed" },
        { processor.multibandActive, "MultibandActive" },
        { processor.multibandDistortion, "MultibandDistortion" },
        { processor.multibandFeedback, "MultibandFeedback" },
        { processor.multibandRefilter, "MultibandRefilter" },
        { processor.multibandSolo, "MultibandSolo" },
        { processor.multibandCrossover1, "MultibandCrossover1" },
        { processor.multibandCrossover2, "MultibandCrossover2" },
        { processor.multibandBand1Gain, "MultibandBand1Gain" },
        { processor.multibandBand2Gain, "MultibandBand2Gain" },
        { processor.multibandBand3Gain, "MultibandBand3Gain" },
    };

    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each key that differs.
    for (const auto& [key, text] : keys)
        EXPECT_EQ (key.toString(), text);
}
