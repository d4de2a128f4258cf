/*
 * Tests how ZRKParameterManager finds parameters, writes them to a value tree and applies such a
 * tree again. ManagerFixture supplies a session state, one parameter for each kind and a recorder
 * for changes of the cutoff. Trees hold a mapped (plain) and an unmapped (0 to 1) value per
 * parameter; the mapped one decides the sound and is read in the mapping selected at that moment.
 * The flag passed when applying tells a host restore from a preset, which decides whether locks
 * count and whether the host is informed. The last two tests use the real processor and a node
 * graph instead.
 */
#include <limits>

#include <gtest/gtest.h>

#include "support/NodeFixtures.h"

#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManager.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/FakeProcessorInterface.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKParameterKind.h"

namespace
{
    // The cutoff starts at 10000 in its mapping 1, which runs from 20 to 20000. The tests below
    // rely on these numbers.
    constexpr int cutoffKind = ZRKParameterKind::filterCutoff;
    constexpr int resonanceKind = ZRKParameterKind::filterResonance;
    constexpr int filterNode = 11;
    constexpr int outputNode = 12;

    // Counts value changes only, so a test can tell whether a call informed the host and whether
    // it did so once.
    struct HostRecorder : public juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool) override {}
        int changes = 0;
    };

    /** A processor interface with a session state, the 41 parameters and the manager that lists them. */
    struct ManagerFixture : public vrex::test::FakeProcessorInterface
    {
        ManagerFixture()
        {
            // The kinds are added in ascending order, so parameters[kind] is the parameter of that
            // kind. The vector owns them and the manager gets plain pointers.
            for (int kind = 0; kind < ZRKParameterIds::numParameters; ++kind)
            {
                parameters.push_back (std::make_unique<ZRKParameter> (kind, this));
                manager.addParameter (parameters.back().get());
            }

            // Only the cutoff is observed, so writes to the other parameters do not add to the
            // count. The qualified name selects the listener list of the JUCE base class.
            cutoff().juce::AudioProcessorParameter::addListener (&host);
        }

        // The destructor body runs before any member is destroyed, so the cutoff and the recorder
        // both still exist here.
        ~ManagerFixture() override { cutoff().juce::AudioProcessorParameter::removeListener (&host); }

        ZRKSessionState* getSessionState() override { return &sessionState; }

        ZRKParameter& cutoff() { return *parameters[cutoffKind]; }

        // A lock is a property of the session state named after the full parameter id. Passing a
        // value such as 0 allows a test to write an entry that does not lock.
        void lock (const juce::String& parameterId, const juce::var& value = true)
        {
            sessionState.getTree().setProperty (juce::Identifier ("PARAM_LOCK_" + parameterId), value, nullptr);
        }

        juce::ValueTree stateWithCutoff (double mappedValue)
        {
            // Starts from the current values, so applying the tree changes nothing but the cutoff.
            // Its unmapped value stays the old one and no longer fits the new mapped value, which
            // therefore has to win.
            auto state = manager.createParametersState();
            // A ValueTree is a handle to shared data, so writing through the returned child
            // changes state itself.
            state.getChildWithName ("ZRKVrexFilterNode_Main_Cutoff").setProperty ("mapped_value", mappedValue, nullptr);
            return state;
        }

        // Members are destroyed in reverse order, so the manager goes before the parameters it
        // points to, and the session state outlives both.
        ZRKSessionState sessionState { this };
        std::vector<std::unique_ptr<ZRKParameter>> parameters;
        ZRKParameterManager manager { this };
        HostRecorder host;
    };
}

TEST (ZRKParameterManager, HandsOutParametersByKindAndById)
{
    ManagerFixture f;

    EXPECT_EQ (f.manager.getParameter (cutoffKind), &f.cutoff());
    EXPECT_EQ (f.manager.getParameter (-1), nullptr);
    EXPECT_EQ (f.manager.getParameter (41), nullptr);

    for (int kind = 0; kind < ZRKParameterIds::numParameters; ++kind)
        EXPECT_EQ (f.manager.getParameter (ZRKParameterIds::get()[kind]), f.parameters[static_cast<size_t> (kind)].get());

    // The name within the node is not enough; the lookup wants the full id with the node's name in
    // front.
    EXPECT_EQ (f.manager.getParameter (juce::String ("Cutoff")), nullptr);
    EXPECT_EQ (f.manager.getParameter (juce::String()), nullptr);
}

TEST (ZRKParameterManager, WritesEveryParameterInKindOrder)
{
    ManagerFixture f;
    f.cutoff().setCurrentMappingSkipModel (2);
    f.cutoff().setPlainValueNotifyingHost (61.0f);

    const auto state = f.manager.createParametersState();
    EXPECT_EQ (state.getType().toString(), "Parameters");
    EXPECT_EQ (state.getNumProperties(), 0);
    // The count is asserted before the loop fetches children by index.
    ASSERT_EQ (state.getNumChildren(), 41);

    for (int kind = 0; kind < 41; ++kind)
    {
        const auto child = state.getChild (kind);
        const auto& parameter = *f.parameters[static_cast<size_t> (kind)];
        EXPECT_EQ (child.getType().toString(), ZRKParameterIds::get()[kind]);
        EXPECT_EQ (static_cast<double> (child["unmapped_value"]), static_cast<double> (parameter.getValue()));
        EXPECT_EQ (static_cast<double> (child["mapped_value"]), static_cast<double> (parameter.getPlainValue()));
    }

    // The value is written in the units of the selected mapping, so the tree says 61 and not a
    // value converted to the default mapping.
    EXPECT_EQ (static_cast<double> (state.getChild (cutoffKind)["mapped_value"]), 61.0);

    const auto node = f.manager.createNodeParametersState (filterNode);
    // A node's tree uses the names within the node, without the node prefix found in the full
    // tree, and keeps the order of the node's kinds.
    const juce::StringArray filterNames { "DryWet", "Cutoff", "Resonance", "Mode", "Spread", "Morph" };
    ASSERT_EQ (node.getNumChildren(), filterNames.size());
    for (int i = 0; i < filterNames.size(); ++i)
        EXPECT_EQ (node.getChild (i).getType().toString(), filterNames[i]);

    EXPECT_EQ (f.manager.createNodeParametersState (1).getNumChildren(), 0);
}

TEST (ZRKParameterManager, AppliesMappedValuesInTheSelectedMappingAndInformsTheHostOfChangesOnly)
{
    ManagerFixture f;

    // 10000 to 1000 is a real change and gives one notification; applying the same tree again must
    // leave the count at 1.
    f.manager.applyParametersState (f.stateWithCutoff (1000.0), false);
    EXPECT_NEAR (f.cutoff().getPlainValue(), 1000.0f, 1000.0f * 1e-5f);
    EXPECT_EQ (f.host.changes, 1);

    f.manager.applyParametersState (f.stateWithCutoff (1000.0), false); // the same value again
    EXPECT_EQ (f.host.changes, 1);

    // Values beyond the mapping are limited; a missing value reads as 0, which is limited too.
    f.manager.applyParametersState (f.stateWithCutoff (99999.0), false);
    EXPECT_NEAR (f.cutoff().getPlainValue(), 20000.0f, 20000.0f * 1e-5f);

    auto withoutValue = f.stateWithCutoff (0.0);
    withoutValue.getChildWithName ("ZRKVrexFilterNode_Main_Cutoff").removeProperty ("mapped_value", nullptr);
    // The missing value reads as 0, which lies below the mapping's start, so the cutoff ends at
    // 20.
    f.manager.applyParametersState (withoutValue, false);
    EXPECT_NEAR (f.cutoff().getPlainValue(), 20.0f, 20.0f * 1e-5f);

    // A child naming no parameter is skipped.
    juce::ValueTree strange ("Parameters");
    strange.appendChild (juce::ValueTree ("NoSuchParameter").setProperty ("mapped_value", 1.0, nullptr), nullptr);
    f.manager.applyParametersState (strange, false);

    // The value is read in the mapping selected when the tree is applied.
    f.cutoff().setCurrentMappingSkipModel (2);
    // 69 is now a value of mapping 2, because the tree does not say which mapping it was saved in.
    // Whoever restores both has to select the mapping first.
    f.manager.applyParametersState (f.stateWithCutoff (69.0), false);
    EXPECT_NEAR (f.cutoff().getPlainValue(), 69.0f, 69.0f * 1e-5f);
}

TEST (ZRKParameterManager, ASavedNormalisedValueComesBackWhenItGivesTheSavedPlainValue)
{
    constexpr int stageCountKind = 15; // 0 to 5 in steps of 1
    constexpr int numStageSteps = 5;
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // A saved 0 to 1 value is kept if it leads to the saved plain value. 0.152566 * 5 = 0.76
    // rounds to step 1 and stays as it is, whereas 0.65 * 5 = 3.25 rounds to 3, not to 1, so 1 / 5
    // is used instead.
    const struct
    {
        const char* name;
        juce::var unmapped;
        double mapped;
        float expected;
    } cases[] {
        { "between two steps", 0.152566, 1.0, 0.152566f },
        { "on a step", 0.4, 2.0, 0.4f },
        { "one that gives another step", 0.65, 1.0, 1.0f / numStageSteps },
        { "above 1", 1.5, 5.0, 1.0f },
        { "below 0", -0.1, 0.0, 0.0f },
        { "not a number", nan, 0.0, 0.0f },
        { "absent", juce::var(), 3.0, 3.0f / numStageSteps },
    };

    // Presets and host restores must treat the saved values alike, so each case runs both ways.
    for (const auto restoringHostState : { true, false })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + (restoringHostState ? ", host restore" : ", preset"));
            // A new fixture for each case keeps the value of the previous one from making a case
            // pass.
            ManagerFixture f;
            auto state = f.manager.createParametersState();
            auto child = state.getChild (stageCountKind);
            child.setProperty ("mapped_value", c.mapped, nullptr);

            // A void var stands for a property that is absent, which differs from one holding 0.
            if (c.unmapped.isVoid())
                child.removeProperty ("unmapped_value", nullptr);
            else
                child.setProperty ("unmapped_value", c.unmapped, nullptr);

            f.manager.applyParametersState (state, restoringHostState);
            EXPECT_FLOAT_EQ (f.parameters[stageCountKind]->getValue(), c.expected);
            EXPECT_EQ (f.parameters[stageCountKind]->getPlainValue(), static_cast<float> (c.mapped)) << "the sound follows the plain value";
        }
}

TEST (ZRKParameterManager, PresetsLeaveLockedParametersAloneButAHostRestoreDoesNot)
{
    ManagerFixture f;
    f.lock ("ZRKVrexFilterNode_Main_Cutoff");
    EXPECT_TRUE (f.manager.isParameterLocked ("ZRKVrexFilterNode_Main_Cutoff"));
    EXPECT_TRUE (f.sessionState.isParameterLocked ("ZRKVrexFilterNode_Main_Cutoff"));

    // The locked cutoff keeps its start value of 10000, and the host hears nothing.
    f.manager.applyParametersState (f.stateWithCutoff (1000.0), false);
    EXPECT_EQ (f.cutoff().getPlainValue(), 10000.0f);
    EXPECT_EQ (f.host.changes, 0);

    // A host restore has to bring back the saved state in full, so the lock is ignored.
    f.manager.applyParametersState (f.stateWithCutoff (1000.0), true);
    EXPECT_NEAR (f.cutoff().getPlainValue(), 1000.0f, 1000.0f * 1e-5f);
    EXPECT_EQ (f.host.changes, 0); // a host restore informs no host

    // Any value is read as a bool; absent or false unlocks.
    f.lock ("ZRKVrexFilterNode_Main_Cutoff", 0);
    f.manager.applyParametersState (f.stateWithCutoff (500.0), false);
    EXPECT_NEAR (f.cutoff().getPlainValue(), 500.0f, 500.0f * 1e-5f);
}

TEST (ZRKParameterManager, NodeTreesApplyToTheirNodesRowsOnlyAndHonourLocks)
{
    ManagerFixture f;
    juce::ValueTree node ("Parameters");
    node.appendChild (juce::ValueTree ("Cutoff").setProperty ("mapped_value", 2000.0, nullptr), nullptr);
    node.appendChild (juce::ValueTree ("Resonance").setProperty ("mapped_value", 3.0, nullptr), nullptr);

    // The output node has no parameter called Cutoff, so the same tree changes nothing there.
    f.manager.applyNodeParametersState (node, outputNode);
    EXPECT_EQ (f.cutoff().getPlainValue(), 10000.0f);

    f.lock ("ZRKVrexFilterNode_Main_Resonance");
    // Locks count per parameter: the cutoff takes its 2000, while the locked resonance stays at
    // its default and ignores the 3.0.
    f.manager.applyNodeParametersState (node, filterNode);
    EXPECT_NEAR (f.cutoff().getPlainValue(), 2000.0f, 2000.0f * 1e-5f);
    EXPECT_EQ (f.host.changes, 1);
    EXPECT_FLOAT_EQ (f.parameters[resonanceKind]->getPlainValue(), 0.97165f);
}

TEST (ZRKParameterManager, ALockedParameterKeepsItsMappingThroughAPreset)
{
    ManagerFixture f;
    // Builds a new tree for each use, because keepLockedMappings edits the tree it is given and
    // copies of a ValueTree share their data.
    auto presetNodeState = [] { return juce::ValueTree ("ZRKVrexFilterNode_Main").setProperty ("CutoffCurrentMapping", 2, nullptr); };

    auto unlocked = presetNodeState();
    f.manager.keepLockedMappings (unlocked, filterNode, false);
    EXPECT_EQ (static_cast<int> (unlocked["CutoffCurrentMapping"]), 2);

    f.lock ("ZRKVrexFilterNode_Main_Cutoff");
    auto locked = presetNodeState();
    // The preset asks for mapping 2, but the locked cutoff currently uses mapping 1, so 1 is
    // written into the tree. Otherwise the locked value would be read in other units.
    f.manager.keepLockedMappings (locked, filterNode, false);
    EXPECT_EQ (static_cast<int> (locked["CutoffCurrentMapping"]), 1);

    auto restored = presetNodeState();
    // With the host restore flag set, the tree keeps its 2 in spite of the lock.
    f.manager.keepLockedMappings (restored, filterNode, true);
    EXPECT_EQ (static_cast<int> (restored["CutoffCurrentMapping"]), 2);
}

TEST (ZRKParameterManager, TheProcessorOwnsTheFortyOneParametersInKindOrderAndTheManagerListsThem)
{
    VrexAudioProcessor processor;
    auto& manager = *dynamic_cast<ZRKParameterManager*> (static_cast<ZRKProcessorInterface&> (processor).getParameterManager());
    const auto& hosted = processor.getParameters();

    ASSERT_EQ (hosted.size(), 41);
    for (int kind = 0; kind < hosted.size(); ++kind)
    {
        auto* parameter = dynamic_cast<ZRKParameter*> (hosted[kind]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getKind(), kind);
        // The kind is also the position in the processor's list, so a kind inserted in the middle
        // would shift the index of those after it.
        EXPECT_EQ (parameter->getParameterIndex(), kind);
        EXPECT_EQ (parameter->getParameterID(), ZRKParameterIds::get()[kind]);
        EXPECT_EQ (manager.getParameter (kind), parameter);
        EXPECT_EQ (manager.getParameter (parameter->getParameterID()), parameter);
    }

    // Locks are read from the processor's own session state.
    processor.getSessionState()->getTree().setProperty ("PARAM_LOCK_ZRKVrexOutputNode_Main_OutputGain", true, nullptr);
    EXPECT_TRUE (manager.isParameterLocked ("ZRKVrexOutputNode_Main_OutputGain"));
    EXPECT_FALSE (manager.isParameterLocked ("ZRKVrexOutputNode_Main_WetDry"));
}

TEST (ZRKParameterManager, ModulatedValuesAddTheRowsLastModulationSumWithinZeroToOne)
{
    struct Case { float value; float modulatorAmount; float expectedNormalised; };
    constexpr int macroKind = ZRKParameterKind::macro1; // "Percent" 0..1: plain equals normalised

    // The sums are 0.9 + 0.3 = 1.2, limited to 1; 0.1 - 0.3 = -0.2, limited to 0; and 0.5 + 0.25 =
    // 0.75, which needs no limit.
    for (const auto& c : { Case { 0.9f, 0.3f, 1.0f }, Case { 0.1f, -0.3f, 0.0f }, Case { 0.5f, 0.25f, 0.75f } })
    {
        SCOPED_TRACE (c.value);
        vrex::test::NodeTestServices services;
        auto& node = services.node (ZRKVrexNodeId::macro1);
        node.getNodeState().setProperty ("MacroModAmount0", c.modulatorAmount, nullptr);
        // Connects the LFO to input channel 0 of the macro node, the channel filled with the
        // modulation signal below.
        services.graph.addConnection (ZRKVrexNodeId::lfo, 0, ZRKVrexNodeId::macro1, 0, false);
        services.parameter (macroKind).setValue (c.value);
        services.prepare();

        juce::AudioBuffer<float> buffer (12, 8);
        // A new AudioBuffer of this kind holds undefined samples, so it is cleared before one
        // channel is filled.
        buffer.clear();
        // A constant 1 makes the modulation sum equal to the amount in slot 0.
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0f, 8);
        // The returned value is not used. The call is made for the modulation sum it leaves
        // behind, which the manager adds to the parameter's value below.
        node.getParameterHandler().getModulatedValueFromBuffer (0, buffer);

        EXPECT_NEAR (services.parameterManager.getModulatedNormalisedValue (macroKind), c.expectedNormalised, 1.0e-6);
        EXPECT_NEAR (services.parameterManager.getModulatedPlainValue (macroKind), c.expectedNormalised, 1.0e-6);
        // The addresses are compared, as the manager must hand out the node's own tree object and
        // not a copy.
        EXPECT_EQ (&services.parameterManager.getNodeState (ZRKVrexNodeId::macro1), &node.getNodeState());
    }
}
