/*
 * Checks the table of parameter definitions that ZRKParameterDefinition::forKind serves. One test
 * walks through the whole table and compares each record with the neighbouring tables: parameter
 * ids, node names and channel maps. The others pin single rows, the empty definition for unknown
 * kinds, the frequency curves, the node lookups and the modulation property names. Rows are
 * addressed by their raw kind number, so reordering the table breaks these tests on purpose-built
 * numbers as well as the id comparison.
 */
#include <gtest/gtest.h>

#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKNodeChannelMaps.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKVrexNodeNames.h"

namespace
{
    /** The display group of a node's parameter. */
    juce::String groupOf (const ZRKParameterDefinition& definition)
    {
        switch (definition.nodeId)
        {
            case 3:  return "LFO";
            case 4:  return "Curve 1";
            case 5:  return "Curve 2";
            case 6:  return "Follow";
            case 7:  return "Macro 1";
            case 8:  return "Macro 2";
            case 9:  return "Distortion";
            // Node 10 carries two display groups, so the prefix of the name decides: DELAY_Time
            // belongs to Feedback, while names without the prefix share the group of node 9.
            case 10: return definition.nodeParameterName.startsWith ("DELAY_") ? "Feedback" : "Distortion";
            case 11: return "Filter";
            case 12: return "Global";
            // A modulatable parameter on a node not listed above gets "?" and fails the display
            // name check, so a new node with such parameters needs a case here.
            default: return "?";
        }
    }

    // The empty definition has -1 as its first modulation channel, since 0 can be a real channel
    // index.
    void expectEmpty (const ZRKParameterDefinition& definition)
    {
        EXPECT_TRUE (definition.shortName.isEmpty());
        EXPECT_TRUE (definition.displayName.isEmpty());
        EXPECT_TRUE (definition.parameterId.isEmpty());
        EXPECT_EQ (definition.nodeId, 0);
        EXPECT_EQ (definition.versionHint, 0);
        EXPECT_FALSE (definition.isModulatable);
        EXPECT_EQ (definition.firstModulationChannel, -1);
        EXPECT_FALSE (definition.hasMultipleMappings);
        EXPECT_TRUE (definition.mappings.isEmpty());
        EXPECT_TRUE (definition.modulationPropertyIdCache.empty());
    }
}

TEST (ZRKParameterDefinition, EveryKindKeepsTheInvariantsOfItsRecord)
{
    for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
    {
        const auto definition = ZRKParameterDefinition::forKind (kind);
        // The id is traced so that a failure inside the loop names its parameter.
        SCOPED_TRACE (definition.parameterId.toStdString());

        EXPECT_EQ (definition.parameterId, ZRKParameterIds::get()[kind]);
        // The id joins the node's name and the local name, as in ZRKVrexFilterNode_Main plus _
        // plus Cutoff, which gives ZRKVrexFilterNode_Main_Cutoff.
        EXPECT_EQ (definition.parameterId, ZRKVrexNodeNames::identifierFor (definition.nodeId) + "_" + definition.nodeParameterName);
        EXPECT_EQ (definition.versionHint, 1);
        // The node's list and the record must agree both ways: the entry at indexInNode has to
        // lead back to this kind.
        EXPECT_EQ (ZRKParameterDefinition::parameterKindsOfNode (definition.nodeId)[definition.indexInNode], kind);

        // Only modulatable parameters carry their group in front of the short name, as in
        // "Distortion Drive".
        const auto expectedDisplayName = definition.isModulatable ? groupOf (definition) + " " + definition.shortName
                                                                  : definition.shortName;
        EXPECT_EQ (definition.displayName, expectedDisplayName);

        // A selection property exactly when there is more than one mapping.
        ASSERT_FALSE (definition.mappings.isEmpty());
        EXPECT_EQ (definition.hasMultipleMappings, definition.mappings.size() > 1);
        EXPECT_EQ (definition.selectedMappingPropertyName,
                   definition.hasMultipleMappings ? definition.nodeParameterName + "CurrentMapping" : juce::String());
        // The default index is used to pick a mapping, so it must lie from 0 to size - 1.
        EXPECT_TRUE (juce::isPositiveAndBelow (definition.defaultMappingIndex, definition.mappings.size()));

        // Modulation inputs start where the node's channel map puts the parameter's first one.
        const auto* channels = ZRKNodeChannelMaps::forNodeId (definition.nodeId);
        // Stops the test here, because the next line dereferences the pointer.
        ASSERT_NE (channels, nullptr);
        // Modulation slots are numbered from 0, so the channel named with ModIn0 is the first one
        // of this parameter.
        const auto firstChannel = channels->inputChannelIndex (definition.nodeParameterName + "ModIn0");
        EXPECT_EQ (definition.firstModulationChannel, definition.isModulatable ? firstChannel : -1);
        EXPECT_EQ (definition.modulationPropertyBases,
                   definition.isModulatable ? makeModulationPropertyStems (definition.nodeParameterName) : ZRKModulationPropertyStems());
        // A fresh record has no cached ids; getModulationPropertyID then has to join stem and slot
        // itself.
        EXPECT_TRUE (definition.modulationPropertyIdCache.empty());

        for (const auto& mapping : definition.mappings)
        {
            SCOPED_TRACE (mapping.typeName.toStdString());
            EXPECT_LE (mapping.start, mapping.defaultValue);
            EXPECT_LE (mapping.defaultValue, mapping.end);
            // The range must hold the float limits widened to double, compared exactly. A limit
            // typed as a double literal could differ in the last digits.
            EXPECT_EQ (mapping.range.start, static_cast<double> (mapping.start));
            EXPECT_EQ (mapping.range.end, static_cast<double> (mapping.end));
            // Both functions are called below, so a mapping without them has to end the test
            // first.
            ASSERT_TRUE (mapping.valueToText != nullptr);
            ASSERT_TRUE (mapping.textToValue != nullptr);

            // Every shown default reads back to itself.
            const auto text = mapping.valueToText (mapping.defaultValue, true);
            // The comparison is between texts, not values, because a shown text may be rounded.
            // Snapping first brings the value read back onto the mapping's steps.
            EXPECT_EQ (mapping.valueToText (mapping.snap (mapping.textToValue (text)), true), text);
        }
    }
}

TEST (ZRKParameterDefinition, KindsOutsideTheTableGiveTheEmptyDefinition)
{
    // -1 and 41 are the nearest misses on either side of the valid kinds 0 to 40.
    for (const auto kind : { -1, 41, 1000, std::numeric_limits<int>::min() })
    {
        SCOPED_TRACE (kind);
        expectEmpty (ZRKParameterDefinition::forKind (kind));
    }

    expectEmpty (ZRKParameterDefinition());
}

TEST (ZRKParameterDefinition, DelayTimeOffersEightMappingsAndStartsOnTheNote)
{
    const auto delayTime = ZRKParameterDefinition::forKind (25);
    // The order matters as much as the names, since the selected mapping is stored as an index.
    const juce::StringArray expectedTypes { "Generic", "NoteToMS", "Hz", "Time", "SyncRate", "SyncRateWhole",
                                            "SyncRateTriplet", "SyncRateDotted" };

    // Ends the test on a different size, before the loop indexes both lists.
    ASSERT_EQ (delayTime.mappings.size(), expectedTypes.size());
    for (int i = 0; i < expectedTypes.size(); ++i)
        EXPECT_EQ (delayTime.mappings[i].typeName, expectedTypes[i]);

    EXPECT_EQ (delayTime.defaultMappingIndex, 1);
    // Mapping 1 is NoteToMS, so its default of 60 is a note number, not a time.
    EXPECT_EQ (delayTime.mappings[1].defaultValue, 60.0f);
    EXPECT_EQ (delayTime.selectedMappingPropertyName, "DELAY_TimeCurrentMapping");
    EXPECT_EQ (ZRKParameterDefinition::forDelayTime().parameterId, delayTime.parameterId);
}

TEST (ZRKParameterDefinition, MappingChoicesAndNotableRows)
{
    for (const auto kind : { 8, 9, 13 })
    {
        const auto definition = ZRKParameterDefinition::forKind (kind);
        EXPECT_TRUE (definition.hasMultipleMappings) << kind;
        EXPECT_EQ (definition.defaultMappingIndex, 0) << kind;
    }

    // These rows start on their second mapping, so code that assumes mapping 0 as the default
    // would give them the wrong units.
    for (const auto kind : { 1, 2, 5, 7, 25, 33 })
        EXPECT_EQ (ZRKParameterDefinition::forKind (kind).defaultMappingIndex, 1) << kind;

    const auto drive = ZRKParameterDefinition::forKind (13);
    EXPECT_EQ (drive.nodeId, 9);
    EXPECT_EQ (drive.displayName, "Distortion Drive");

    const auto macro1 = ZRKParameterDefinition::forKind (11);
    const auto macro2 = ZRKParameterDefinition::forKind (12);
    // Both macro nodes use the same local name. Only the node's part of the id and the group in
    // the display name keep them apart.
    EXPECT_EQ (macro1.nodeParameterName, macro2.nodeParameterName);
    EXPECT_NE (macro1.parameterId, macro2.parameterId);
    EXPECT_NE (macro1.displayName, macro2.displayName);

    const auto shape = ZRKParameterDefinition::forKind (2);
    // The same parameter is continuous in mapping 0 (interval 0) and moves in whole steps up to 3
    // in mapping 1.
    EXPECT_EQ (shape.mappings[0].interval, 0.0f);
    EXPECT_EQ (shape.mappings[1].interval, 1.0f);
    EXPECT_EQ (shape.mappings[1].end, 3.0f);

    // The LFO rate and both curve rates share their mappings.
    const auto lfoRate = ZRKParameterDefinition::forKind (1);
    for (const auto kind : { 5, 7 })
    {
        const auto curveRate = ZRKParameterDefinition::forKind (kind);
        for (int m = 0; m < 2; ++m)
        {
            const auto& a = lfoRate.mappings.getReference (m);
            const auto& b = curveRate.mappings.getReference (m);
            EXPECT_EQ (a.typeName, b.typeName);
            EXPECT_EQ (a.start, b.start);
            EXPECT_EQ (a.end, b.end);
            EXPECT_EQ (a.defaultValue, b.defaultValue);
        }
    }

    EXPECT_EQ (ZRKParameterDefinition::forKind (27).mappings[0].typeName, "Percent");
    EXPECT_EQ (ZRKParameterDefinition::forKind (31).mappings[0].interval, 1.0f);
    EXPECT_EQ (ZRKParameterDefinition::forKind (35).mappings[0].defaultValue, 6.0f);
    EXPECT_EQ (ZRKParameterDefinition::forKind (40).mappings[0].defaultValue, 1.0f);
    EXPECT_EQ (ZRKParameterDefinition::forKind (34).mappings[0].defaultValue, 0.97165f);
}

TEST (ZRKParameterDefinition, FrequencyMappingsTakeTheirShapeFromTheCurve)
{
    const auto rate = ZRKParameterDefinition::forKind (1).mappings[0];
    EXPECT_EQ (rate.typeName, "Hz");
    // For "Hz" the mapping's skew is the exponent of the frequency curve. The range's own skew
    // stays at 1, so the curve is not bent a second time.
    EXPECT_EQ (rate.skew, 3.0f);
    EXPECT_EQ (rate.range.interval, 0.0);
    EXPECT_EQ (rate.range.skew, 1.0);
    EXPECT_EQ (rate.range.start, 0.004999999888241291); // the float constant widened, not the double 0.005

    const auto cutoff = ZRKParameterDefinition::forKind (33).mappings[1];
    EXPECT_NEAR (cutoff.range.convertTo0to1 (10000.0), 0.90, 0.005);
    // 19980 / 999 is 20 and the square root of 1000 is 31.62, so the middle of the range is 20 +
    // 20 * 30.62, about 632.5.
    EXPECT_NEAR (cutoff.range.convertFrom0to1 (0.5), 20.0 + 19980.0 * (std::sqrt (1000.0) - 1.0) / 999.0, 0.01);

    // Other types use the table's skew directly.
    const auto attack = ZRKParameterDefinition::forKind (8).mappings[0];
    // A skew of 0.5 raises the position to the power 1 / 0.5 = 2, so 0.5 becomes 0.25 of the way
    // from 0.005 to 1.
    EXPECT_EQ (attack.range.skew, 0.5);
    EXPECT_NEAR (attack.range.convertFrom0to1 (0.5), 0.005 + 0.995 * 0.25, 1e-6);
}

TEST (ZRKParameterDefinition, NodeLookups)
{
    EXPECT_EQ (ZRKParameterDefinition::nodeIdForNodeName ("ZRKVrexFilterNode_Main"), 11);
    EXPECT_EQ (ZRKParameterDefinition::nodeIdForNodeName ("AudioInputNode"), 1);
    EXPECT_EQ (ZRKParameterDefinition::nodeIdForNodeName ("MidiOutputNode"), 14);
    // The lookup needs the exact node name: the display group and a different case both give -1.
    for (const auto* name : { "", "LFO", "zrkvrexfilternode_main" })
        EXPECT_EQ (ZRKParameterDefinition::nodeIdForNodeName (name), -1) << name;

    EXPECT_EQ (ZRKParameterDefinition::parameterKindsOfNode (3), juce::Array<int> ({ 0, 1, 2, 3 }));
    EXPECT_EQ (ZRKParameterDefinition::parameterKindsOfNode (12), juce::Array<int> ({ 38, 39, 40 }));
    EXPECT_EQ (ZRKParameterDefinition::parameterKindsOfNode (10).size(), 18);
    // Nodes without parameters and numbers of no node give an empty list alike.
    for (const auto nodeId : { 0, 1, 2, 13, 14, 15 })
        EXPECT_TRUE (ZRKParameterDefinition::parameterKindsOfNode (nodeId).isEmpty()) << nodeId;
}

TEST (ZRKParameterDefinition, ModulationPropertyIdsJoinStemAndSlot)
{
    const auto delayTime = ZRKParameterDefinition::forKind (25);
    EXPECT_EQ (delayTime.getModulationPropertyID (ZRKModulationPropertyKind::ModAmount, 0).toString(), "DELAY_TimeModAmount0");
    EXPECT_EQ (delayTime.getModulationPropertyID (ZRKModulationPropertyKind::DepthModRange, 5).toString(), "DELAY_TimeDepthModRange5");
    EXPECT_EQ (delayTime.getModulationPropertyID (ZRKModulationPropertyKind::ModBiPolar, 2).toString(), "DELAY_TimeModBiPolar2");
    // 7 is no known property kind and falls back to the ModAmount stem.
    EXPECT_EQ (delayTime.getModulationPropertyID (7, 1).toString(), "DELAY_TimeModAmount1");
    // The slot is appended as it is, without a range check, so -1 ends up in the name.
    EXPECT_EQ (delayTime.getModulationPropertyID (ZRKModulationPropertyKind::ModBypass, -1).toString(), "DELAY_TimeModBypass-1");

    // Works on a copy, so that delayTime itself keeps its empty cache.
    auto cached = delayTime;
    cached.modulationPropertyIdCache.push_back ({ "A", "", "", "", "" });
    // A cached id takes precedence over the joined name, here for slot 0 of ModAmount. ModBypass
    // of the same slot still gets the joined name.
    EXPECT_EQ (cached.getModulationPropertyID (ZRKModulationPropertyKind::ModAmount, 0).toString(), "A");
    EXPECT_EQ (cached.getModulationPropertyID (ZRKModulationPropertyKind::ModBypass, 0).toString(), "DELAY_TimeModBypass0");
}
