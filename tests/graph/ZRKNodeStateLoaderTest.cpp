/*
 * Applies saved node sections to a test graph and checks what ends up in the live state trees, the
 * parameter mappings and the session tree. The usual path is to seed the filter's live state and
 * any locks, build a section with one filter child, run applyToNodes and read the results back;
 * one test calls applyPresetState on the node itself. The flag passed with the section decides
 * whether locks count: a preset load (false) honours them, a host restore (true) overrides them.
 * Locks live in the session tree, so each case starts from fresh services.
 */
#include <gtest/gtest.h>

#include "graph/ZRKNodeStateLoader.h"
#include "support/NodeFixtures.h"
#include "tables/ZRKParameterKind.h"

using vrex::test::NodeTestServices;

namespace
{
    constexpr int nodeStateLoaderCutoffKind = ZRKParameterKind::filterCutoff;
    const juce::Identifier lfoAmountOnCutoff ("CutoffModAmount0");
    // The tests both create and look up the lock list under this type, so it has to match the type
    // the loader uses in the session tree.
    const juce::Identifier lockListOfFilter ("LOCKED_PROPS_11");

    /** A preset's node section holding a filter state with the given LFO amount on the Cutoff. */
    juce::ValueTree nodeSectionWithFilterAmount (float amount)
    {
        // This is the type of the filter node's own state tree. The section holds no other child,
        // so the remaining nodes have nothing saved.
        juce::ValueTree filter ("ZRKVrexFilterNode_Main");
        filter.setProperty ("SubPresetName", "Saved", nullptr);
        filter.setProperty (lfoAmountOnCutoff, amount, nullptr);

        juce::ValueTree section ("Node_Properties");
        section.appendChild (filter, nullptr);
        return section;
    }
}

TEST (ZRKNodeStateLoader, ALockedModulationAmountKeepsItsLiveValueOnAPresetLoadButNotOnAHostRestore)
{
    struct Case { const char* situation; juce::var lockEntry; bool restoringHostState; float expectedAmount; };

    // The live amount is 0.9 and the saved one 0.2, so the result tells which side won. The second
    // case shows that an entry in the lock list is not enough: its value must be true.
    const Case cases[] {
        { "locked, preset load",          true,  false, 0.9f },
        { "lock entry false, preset load", false, false, 0.2f },
        { "locked, host restore",         true,  true,  0.2f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.situation);
        NodeTestServices services;
        auto& filter = services.node (ZRKVrexNodeId::filter);
        filter.getNodeState().setProperty (lfoAmountOnCutoff, 0.9f, nullptr);

        juce::ValueTree lockList (lockListOfFilter);
        lockList.setProperty (lfoAmountOnCutoff, c.lockEntry, nullptr);
        services.session.getTree().appendChild (lockList, nullptr);

        const auto section = nodeSectionWithFilterAmount (0.2f);
        // Copies of a ValueTree share the same data, so a copied tree would change along with the
        // section. The XML text is an independent snapshot.
        const auto before = section.toXmlString();
        ZRKNodeStateLoader::applyToNodes (services.graph, section, c.restoringHostState);

        EXPECT_FLOAT_EQ (static_cast<float> (filter.getNodeState().getProperty (lfoAmountOnCutoff)), c.expectedAmount);
        // This property is not locked, so the saved name must arrive in every case. It proves that
        // the load ran even where the amount stayed at 0.9.
        EXPECT_EQ (filter.getNodeState().getProperty ("SubPresetName").toString(), "Saved");
        EXPECT_EQ (section.toXmlString(), before) << "the caller's preset tree is not written";
    }
}

TEST (ZRKNodeStateLoader, TheFirstPresetLoadAddsAnEmptyLockListAndAHostRestoreAddsNone)
{
    for (const auto restoringHostState : { false, true })
    {
        NodeTestServices services;
        ZRKNodeStateLoader::applyToNodes (services.graph, nodeSectionWithFilterAmount (0.1f), restoringHostState);

        const auto lockList = services.session.getTree().getChildWithName (lockListOfFilter);
        // A missing child comes back as an invalid tree, which also reports no properties, so the
        // count below holds in both passes.
        EXPECT_EQ (lockList.isValid(), ! restoringHostState);
        EXPECT_EQ (lockList.getNumProperties(), 0);
    }
}

TEST (ZRKNodeStateLoader, EveryNodeIsSuspendedWhileItTakesItsSavedTreeOrItsDefaults)
{
    NodeTestServices services;
    auto& filter = services.node (ZRKVrexNodeId::filter);
    auto& lfo = services.node (ZRKVrexNodeId::lfo);
    // The saved filter tree has no children, so this one can only disappear if the load replaces
    // children as well as properties.
    filter.getNodeState().appendChild (juce::ValueTree ("OldChild"), nullptr);

    ZRKNodeStateLoader::applyToNodes (services.graph, nodeSectionWithFilterAmount (0.3f), false);

    EXPECT_EQ (filter.getNodeState().getNumChildren(), 0) << "children are replaced by the saved tree's";
    EXPECT_EQ (filter.initialiseCount, 0);
    EXPECT_EQ (lfo.initialiseCount, 1) << "a node without a saved tree takes its defaults";

    for (auto* node : services.graph.getNodes())
    {
        // The cast to a reference throws if a node is not a TestNode. The counts of one hold on
        // both routes, saved tree and defaults.
        auto& testNode = dynamic_cast<vrex::test::TestNode&> (*node);
        EXPECT_EQ (testNode.beforeLoadCount, 1);
        EXPECT_EQ (testNode.readStateCount, 1);
        EXPECT_TRUE (testNode.wasSuspendedDuringLoad);
        EXPECT_FALSE (testNode.isSuspended());
    }
}

TEST (ZRKNodeStateLoader, ASavedTreeWithoutAPropertyRemovesItUnlessLockedAndPresent)
{
    NodeTestServices services;
    auto& filter = services.node (ZRKVrexNodeId::filter);

    // The saved tree starts without properties, so the sub-preset name that a new node is given
    // must be removed by the load.
    juce::ValueTree saved ("ZRKVrexFilterNode_Main");
    filter.applyPresetState (saved, false);
    EXPECT_FALSE (filter.getNodeState().hasProperty ("SubPresetName"));

    filter.getNodeState().setProperty ("SubPresetName", "Mine", nullptr);
    auto lockList = services.session.getTree().getChildWithName (lockListOfFilter); // made by the first load
    lockList.setProperty ("SubPresetName", true, nullptr);
    // A lock protects only a value that exists. The live tree lacks this property, so there is
    // nothing to keep and the saved 5 is taken.
    lockList.setProperty ("NotInTheLiveTree", true, nullptr);

    saved.setProperty ("NotInTheLiveTree", 5, nullptr);
    filter.applyPresetState (saved, false);
    EXPECT_EQ (filter.getNodeState().getProperty ("SubPresetName").toString(), "Mine");
    EXPECT_EQ (static_cast<int> (filter.getNodeState().getProperty ("NotInTheLiveTree")), 5);
}

TEST (ZRKNodeStateLoader, StoredMappingsAreRestoredAndAnAbsentOneSelectsTheDefault)
{
    struct Case { const char* situation; juce::var stored; int expectedMapping; };

    const Case cases[] {
        { "stored mapping 2",         2,          2 },
        { "no stored mapping",        juce::var(), 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.situation);
        NodeTestServices services;
        auto& cutoff = services.parameter (nodeStateLoaderCutoffKind);
        // Mapping 0 differs from both expected results, 2 and 1, so neither case can pass unless
        // the load selects a mapping.
        cutoff.setCurrentMappingSkipModel (0);

        auto section = nodeSectionWithFilterAmount (0.0f);

        // A void value stands for a preset without the property, so it is left out altogether and
        // not stored as an empty value.
        if (! c.stored.isVoid())
            section.getChild (0).setProperty ("CutoffCurrentMapping", c.stored, nullptr);

        ZRKNodeStateLoader::applyToNodes (services.graph, section, false);
        EXPECT_EQ (cutoff.getSelectedMappingIndex(), c.expectedMapping);
    }
}

TEST (ZRKNodeStateLoader, ALockedParameterKeepsItsMappingOnAPresetLoad)
{
    NodeTestServices services;
    auto& cutoff = services.parameter (nodeStateLoaderCutoffKind);
    services.node (ZRKVrexNodeId::filter).getNodeState().setProperty ("CutoffCurrentMapping", 0, nullptr);
    // A parameter's lock is a property of the session tree itself, not an entry in the filter's
    // lock list. The stored live mapping 0 differs from the saved 2 and from the default 1, so
    // each outcome can be told apart.
    services.session.getTree().setProperty ("PARAM_LOCK_ZRKVrexFilterNode_Main_Cutoff", true, nullptr);

    auto section = nodeSectionWithFilterAmount (0.0f);
    section.getChild (0).setProperty ("CutoffCurrentMapping", 2, nullptr);

    ZRKNodeStateLoader::applyToNodes (services.graph, section, false);
    EXPECT_EQ (cutoff.getSelectedMappingIndex(), 0);
    EXPECT_EQ (static_cast<int> (section.getChild (0).getProperty ("CutoffCurrentMapping")), 2);

    // The same section serves the second load, which can give 2 only because the locked load left
    // the saved mapping unchanged.
    ZRKNodeStateLoader::applyToNodes (services.graph, section, true);
    EXPECT_EQ (cutoff.getSelectedMappingIndex(), 2);
}
