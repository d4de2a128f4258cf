/*
 * Drives the modulation manager together with a graph, parameters and node state, and checks what
 * each edit leaves in them. A connection is an edge from output 0 of a modulator node into a
 * modulation channel of the parameter's node, with settings such as amount, bypass and depth range
 * kept as node-state properties that end in the slot number. A depth modulation is a second edge,
 * six channels further on, that acts on the amount of the first. Tests therefore add the
 * connection before its depth modulation, and adding also selects the slot in the shared highlight
 * state.
 */
#include <gtest/gtest.h>

#include "core/ZRKMessageManagerInterface.h"
#include "graph/ZRKGraphChannelNames.h"
#include "plugin/VrexAudioProcessor.h"
#include "services/ZRKEditKind.h"
#include "support/LogFixtures.h"
#include "support/ModulationFixtures.h"

using namespace vrex::test;

namespace
{
    // Modulator nodes have consecutive ids in slot order, so a slot plus this id gives its node:
    // the LFO is 0 + 3 = 3 and the follower slot is 3 + 3 = 6.
    constexpr int lfoNode = ZRKVrexNodeId::lfo;

    /** Hears what a parameter tells about its connections. */
    struct ConnectionListener : public ZRKParameter::Listener
    {
        void parameterModulatorConnectionChanged (juce::String, int slot) override { slots.push_back (slot); }
        std::vector<int> slots;
    };

    // Hears the manager as soon as it is constructed with the services, unlike ConnectionListener,
    // which has to be added to a parameter and removed again by hand.
    struct BypassListener : public ZRKModulationManager::Listener
    {
        using ZRKModulationManager::Listener::Listener;
        void connectionBypassChanged (int parameterIndex, int slot) override { heard.push_back ({ parameterIndex, slot }); }
        std::vector<std::pair<int, int>> heard;
    };

    double property (ModulationServices& services, int nodeId, const char* name)
    {
        // The fallback of -99 keeps a missing property apart from one that holds 0, which the
        // reset checks depend on.
        return static_cast<double> (services.node (nodeId).getNodeState().getProperty (name, -99.0));
    }
}

TEST (ZRKModulationManager, ConnectionsAndTheirDepthModulationAreEdgesIntoTheNamedChannels)
{
    ModulationServices services;
    auto& modulation = *services.manager;
    ASSERT_EQ (services.parameter (Kind::cutoff).getParameterID(), "ZRKVrexFilterNode_Main_Cutoff");
    // Pins the base that later tests use as plain numbers: for cutoff, slot n enters at channel 14
    // + n and its depth modulation at 20 + n.
    ASSERT_EQ (services.parameter (Kind::cutoff).getDefinition().firstModulationChannel, 14);

    const struct
    {
        int kind, slot, depthSlot, node;
        const char* modIn;
        const char* depthIn;
    } cases[] {
        { Kind::cutoff, ZRKModulatorSlot::lfo, ZRKModulatorSlot::follow, ZRKVrexNodeId::filter, "CutoffModIn0", "CutoffModDepthIn0" },
        { Kind::inputGain, ZRKModulatorSlot::macro2, ZRKModulatorSlot::curve1, ZRKVrexNodeId::input, "InputGainModIn5", "InputGainModDepthIn5" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.modIn);
        const auto first = services.parameter (c.kind).getDefinition().firstModulationChannel;

        modulation.addModulatorConnection (c.kind, c.slot, true);
        // The depth modulator comes first, then the slot of the connection it acts on; swapping
        // them would address another connection. The false leaves the amount in place instead of
        // moving it into the depth range.
        modulation.addDepthModulation (c.kind, c.depthSlot, c.slot, false, true);

        EXPECT_TRUE (services.graph.isConnected (c.slot + lfoNode, 0, c.node, first + c.slot));
        EXPECT_EQ (ZRKGraphChannelNames::channelName (c.node, first + c.slot, false), c.modIn);
        // The depth channel is picked by the connection's slot, not by the depth modulator's:
        // Macro 2 on the input gain uses first + 6 + 5, although Curve 1 is the source.
        EXPECT_TRUE (services.graph.isConnected (c.depthSlot + lfoNode, 0, c.node, first + 6 + c.slot));
        EXPECT_EQ (ZRKGraphChannelNames::channelName (c.node, first + 6 + c.slot, false), c.depthIn);

        const auto info = modulation.getModulatorConnection (c.kind, c.slot);
        EXPECT_TRUE (info.valid);
        EXPECT_EQ (info.modulatorSlot, c.slot);
        EXPECT_TRUE (info.depthModValid);
        EXPECT_EQ (info.depthModulatorSlot, c.depthSlot);
        // Only the connection's own slot is listed and counted; the depth modulator is not a
        // connection of the parameter.
        EXPECT_EQ (modulation.getConnectedModulatorSlots (c.kind), juce::Array<int> (c.slot));
        EXPECT_EQ (modulation.countModulatorConnections (c.kind), 1);
    }

    // The edges themselves are exactly these: in the filter's example (3, 0) -> (11, 14) and (6, 0) -> (11, 20).
    EXPECT_TRUE (services.graph.isConnected (3, 0, 11, 14));
    EXPECT_TRUE (services.graph.isConnected (6, 0, 11, 20));
    EXPECT_EQ (services.analytics.edits, (std::vector<int> { ZRKEditKind::ModulationCreated, ZRKEditKind::DepthModulationCreated,
                                                             ZRKEditKind::ModulationCreated, ZRKEditKind::DepthModulationCreated }));

    const auto ofMacro2 = modulation.collectConnectionsOfModulator (ZRKModulatorSlot::macro2);
    ASSERT_EQ (ofMacro2.size(), 1);
    EXPECT_EQ (ofMacro2[0].parameterIndex, Kind::inputGain);
}

TEST (ZRKModulationManager, AFirstAmountKeepsTheParameterInsideItsRange)
{
    const struct
    {
        // The first amount is the smaller of 0.25 and the room above the value: at 0.5 the room is
        // 0.5, so it is 0.25; at 0.9 only 0.1 is left, and at 1.0 nothing.
        float value, amount;
    } cases[] { { 0.5f, 0.25f }, { 0.75f, 0.25f }, { 0.9f, 0.1f }, { 1.0f, 0.0f }, { 0.0f, 0.25f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        // New services for each value, because a second connection from the same slot would be
        // refused and keep the first amount.
        ModulationServices services;
        services.parameter (Kind::cutoff).setValueNotifyingHost (c.value);
        services.manager->addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2, true);
        EXPECT_NEAR (services.manager->getModulationAmount (Kind::cutoff, ZRKModulatorSlot::curve2), c.amount, 1.0e-6);
    }
}

TEST (ZRKModulationManager, AddingWithoutNotifyStillStoresAndSelectsButTellsNoParameterListener)
{
    ModulationServices services;
    ConnectionListener heard;
    services.parameter (Kind::cutoff).setValueNotifyingHost (0.5f);
    services.parameter (Kind::cutoff).addListener (&heard);

    services.manager->addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve1, false);
    EXPECT_TRUE (heard.slots.empty());
    // The value 0.5 leaves enough room for the full first amount, so the silent call stores the
    // same as a notifying one would.
    EXPECT_FLOAT_EQ (services.manager->getModulationAmount (Kind::cutoff, ZRKModulatorSlot::curve1), 0.25f);
    EXPECT_EQ (services.manager->getHighlightState().getSelectedModulator(), ZRKModulatorSlot::curve1);

    services.manager->addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo, true);
    EXPECT_EQ (heard.slots, std::vector<int> { ZRKModulatorSlot::lfo });
    // The listener is destroyed before the services, as it was declared after them, so it must be
    // taken off the parameter while both exist.
    services.parameter (Kind::cutoff).removeListener (&heard);

    // A parameter that cannot be modulated gets nothing, not even a counted edit.
    ASSERT_FALSE (services.parameter (Kind::stageCount).getDefinition().isModulatable);
    // Drops the edits counted for the two connections above, so that the list can only hold
    // something from the refused call.
    services.analytics.edits.clear();
    services.manager->addModulatorConnection (Kind::stageCount, ZRKModulatorSlot::follow, true);
    EXPECT_TRUE (services.analytics.edits.empty());
    EXPECT_EQ (services.manager->countModulatorConnections (Kind::stageCount), 0);
    EXPECT_FALSE (services.manager->getModulatorConnection (Kind::stageCount, ZRKModulatorSlot::follow).valid);
}

TEST (ZRKModulationManager, RemovingAConnectionReturnsItWithItsDepthAndResetsItsSettings)
{
    ModulationServices services;
    auto& modulation = *services.manager;
    const auto slot = ZRKModulatorSlot::curve2;

    modulation.addModulatorConnection (Kind::cutoff, slot, true);
    modulation.setModulationAmount (Kind::cutoff, slot, -0.5f);
    modulation.setConnectionBypass (Kind::cutoff, slot, true);
    modulation.setConnectionBipolar (Kind::cutoff, slot, true);
    // Written straight into the node state; the trailing 2 is the slot of Curve 2, and the skew
    // must come back in the returned info.
    services.node (ZRKVrexNodeId::filter).getNodeState().setProperty ("CutoffModRemapSkew2", 0.3, nullptr);
    modulation.addDepthModulation (Kind::cutoff, ZRKModulatorSlot::follow, slot, false, true);
    modulation.setDepthModRange (Kind::cutoff, slot, 0.4f);

    // One call both returns the settings and resets them, so the info has to be gathered before
    // the reset. The checks below hold only in that order.
    const auto info = modulation.removeModulatorConnection (Kind::cutoff, slot);

    EXPECT_TRUE (info.valid);
    EXPECT_EQ (info.parameterIndex, Kind::cutoff);
    EXPECT_EQ (info.modulatorSlot, slot);
    EXPECT_FLOAT_EQ (info.amount, -0.5f);
    EXPECT_TRUE (info.bypassed);
    EXPECT_TRUE (info.bipolar);
    EXPECT_FLOAT_EQ (info.remapSkew, 0.3f);
    EXPECT_TRUE (info.depthModValid);
    EXPECT_EQ (info.depthModulatorSlot, ZRKModulatorSlot::follow);
    EXPECT_FLOAT_EQ (info.depthModRange, 0.4f);

    // For slot 2 these are channels 16 and 22: removing the connection takes its depth modulation
    // with it.
    EXPECT_FALSE (services.graph.isInputChannelConnected (ZRKVrexNodeId::filter, 14 + slot));
    EXPECT_FALSE (services.graph.isInputChannelConnected (ZRKVrexNodeId::filter, 20 + slot));

    for (const auto* name : { "CutoffModAmount2", "CutoffModBypass2", "CutoffModBiPolar2", "CutoffModRemapSkew2", "CutoffDepthModRange2" })
    {
        SCOPED_TRACE (name);
        // The settings stay stored with the value 0; a property that was removed would read as -99
        // here.
        EXPECT_EQ (property (services, ZRKVrexNodeId::filter, name), 0.0);
    }

    EXPECT_FALSE (modulation.getModulatorConnection (Kind::cutoff, slot).valid);
}

TEST (ZRKModulationManager, RemovingADepthModulationFoldsItsRangeBackIntoTheAmount)
{
    const struct
    {
        float amount, range, folded;
    } cases[] {
        { 0.3f, 0.5f, 0.8f },     // same sign: added
        { 0.7f, 0.5f, 1.0f },     // clamped
        { -0.7f, -0.5f, -1.0f },  // clamped below
        { 0.3f, -0.5f, 0.3f },    // opposite signs: the amount stays
        { 0.0f, -0.5f, -0.5f },   // no amount: the range takes its place
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.amount << " + " << c.range);
        ModulationServices services;
        auto& modulation = *services.manager;
        modulation.addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo, true);
        modulation.addDepthModulation (Kind::cutoff, ZRKModulatorSlot::macro1, ZRKModulatorSlot::lfo, false, true);
        // Set after both edges exist, since adding a connection stores a first amount of its own
        // and would overwrite an earlier one.
        modulation.setModulationAmount (Kind::cutoff, ZRKModulatorSlot::lfo, c.amount);
        modulation.setDepthModRange (Kind::cutoff, ZRKModulatorSlot::lfo, c.range);

        const auto depth = modulation.removeDepthModulation (Kind::cutoff, ZRKModulatorSlot::macro1, ZRKModulatorSlot::lfo);

        EXPECT_TRUE (depth.depthModValid);
        EXPECT_EQ (depth.depthModulatorSlot, ZRKModulatorSlot::macro1);
        EXPECT_FLOAT_EQ (depth.depthModRange, c.range);
        EXPECT_NEAR (modulation.getModulationAmount (Kind::cutoff, ZRKModulatorSlot::lfo), c.folded, 1.0e-6);
        EXPECT_EQ (modulation.getDepthModRange (Kind::cutoff, ZRKModulatorSlot::lfo), 0.0f);
        // The LFO is slot 0, so its depth channel is 20 itself. Only that edge goes; the
        // connection it acted on must still be valid.
        EXPECT_FALSE (services.graph.isInputChannelConnected (ZRKVrexNodeId::filter, 20));
        EXPECT_TRUE (modulation.getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo).valid);
    }
}

TEST (ZRKModulationManager, MovingTheAmountIntoTheDepthRangeAndBackIsARoundTrip)
{
    ModulationServices services;
    auto& modulation = *services.manager;
    modulation.addModulatorConnection (Kind::inputGain, ZRKModulatorSlot::curve1, true);
    modulation.setModulationAmount (Kind::inputGain, ZRKModulatorSlot::curve1, 0.6f);

    // The first true moves the amount into the depth range, so 0.6 becomes the range and the
    // amount drops to 0.
    modulation.addDepthModulation (Kind::inputGain, ZRKModulatorSlot::macro2, ZRKModulatorSlot::curve1, true, true);
    EXPECT_FLOAT_EQ (modulation.getDepthModRange (Kind::inputGain, ZRKModulatorSlot::curve1), 0.6f);
    EXPECT_EQ (modulation.getModulationAmount (Kind::inputGain, ZRKModulatorSlot::curve1), 0.0f);
    EXPECT_EQ (services.manager->getHighlightState().getSelectedModulator(), ZRKModulatorSlot::curve1) << "the connection's slot, not the depth modulator";

    // With the amount at 0 the range takes its place, which brings back 0.6 without adding
    // anything to it.
    modulation.removeDepthModulation (Kind::inputGain, ZRKModulatorSlot::macro2, ZRKModulatorSlot::curve1);
    EXPECT_FLOAT_EQ (modulation.getModulationAmount (Kind::inputGain, ZRKModulatorSlot::curve1), 0.6f);
    EXPECT_EQ (modulation.getDepthModRange (Kind::inputGain, ZRKModulatorSlot::curve1), 0.0f);
}

TEST (ZRKModulationManager, ConnectionsThatWouldBeDoubledOrCloseALoopAreRefused)
{
    ModulationServices services;
    auto& modulation = *services.manager;

    EXPECT_FALSE (modulation.canAddModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::lfo)) << "its own rate";
    EXPECT_FALSE (modulation.canAddModulatorConnection (Kind::stageCount, ZRKModulatorSlot::follow)) << "not modulatable";
    EXPECT_TRUE (modulation.canAddModulatorConnection (Kind::cutoff, ZRKModulatorSlot::follow));
    modulation.addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::follow, true);
    EXPECT_FALSE (modulation.canAddModulatorConnection (Kind::cutoff, ZRKModulatorSlot::follow)) << "a second one";

    // LFO -> Curve 1 rate, Curve 1 -> Curve 2 rate; Curve 2 -> LFO rate would close the loop.
    modulation.addModulatorConnection (Kind::curve1Rate, ZRKModulatorSlot::lfo, true);
    // The LFO already feeds Curve 1, so an edge back from Curve 1 would let each wait for the
    // other's output.
    EXPECT_FALSE (modulation.canAddModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::curve1)) << "a loop of two";
    modulation.addModulatorConnection (Kind::curve2Rate, ZRKModulatorSlot::curve1, true);
    // The loop would run over three nodes, so a check of direct connections alone would miss it:
    // the LFO reaches Curve 2 only through Curve 1.
    EXPECT_FALSE (modulation.canAddModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::curve2));

    services.analytics.edits.clear();
    // Adding has to refuse by itself, even when the caller has not asked canAddModulatorConnection
    // first.
    modulation.addModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::curve2, true);
    // Depth edges count for loops as well: Curve 1 already feeds Curve 2, so Curve 2 may not act
    // on a connection of Curve 1's rate.
    modulation.addDepthModulation (Kind::curve1Rate, ZRKModulatorSlot::curve2, ZRKModulatorSlot::lfo, true, true);

    EXPECT_FALSE (services.graph.isInputChannelConnected (lfoNode, services.parameter (Kind::lfoRate).getDefinition().firstModulationChannel + 2));
    EXPECT_FALSE (services.graph.hasPathBetween (ZRKVrexNodeId::curve2, ZRKVrexNodeId::lfo));
    EXPECT_EQ (modulation.getModulationAmount (Kind::lfoRate, ZRKModulatorSlot::curve2), 0.0f);
    EXPECT_FLOAT_EQ (modulation.getModulationAmount (Kind::curve1Rate, ZRKModulatorSlot::lfo), 0.25f) << "a refused depth modulation moves nothing";
    // A refused call is not counted as an edit, and neither of the two above may leave an entry.
    EXPECT_TRUE (services.analytics.edits.empty());
}

TEST (ZRKModulationManager, ASavedLoopOfModulatorsIsNotRestored)
{
    // A preset written elsewhere carries the three-modulator loop.
    ModulationServices writer;
    const auto rateChannel = [&writer] (int kind) { return writer.parameter (kind).getDefinition().firstModulationChannel; };
    writer.connectProductPaths();
    // These edges go into the graph directly, as the manager refuses one that closes a loop. The +
    // 1 and + 2 on the next channels are the slots of Curve 1 and Curve 2, the sources of those
    // edges.
    writer.graph.addConnection (ZRKVrexNodeId::lfo, 0, ZRKVrexNodeId::curve1, rateChannel (Kind::curve1Rate), false);
    writer.graph.addConnection (ZRKVrexNodeId::curve1, 0, ZRKVrexNodeId::curve2, rateChannel (Kind::curve2Rate) + 1, false);
    writer.graph.addConnection (ZRKVrexNodeId::curve2, 0, ZRKVrexNodeId::lfo, rateChannel (Kind::lfoRate) + 2, false);
    const auto saved = writer.graph.getConnectionsState ("Connections");

    ModulationServices services;
    // Created before the state is restored, so that the text read at the end covers what the
    // restore writes to the log.
    const LogFileTail log;
    services.getLogStream();
    services.graph.setConnectionsState (saved);

    EXPECT_TRUE (services.graph.isConnected (ZRKVrexNodeId::input, 0, ZRKVrexNodeId::processor, 0)) << "the audio path is restored";
    const auto restoredEdges = static_cast<int> (services.graph.isConnected (ZRKVrexNodeId::lfo, 0, ZRKVrexNodeId::curve1, rateChannel (Kind::curve1Rate)))
                             + static_cast<int> (services.graph.isConnected (ZRKVrexNodeId::curve1, 0, ZRKVrexNodeId::curve2, rateChannel (Kind::curve2Rate) + 1))
                             + static_cast<int> (services.graph.isConnected (ZRKVrexNodeId::curve2, 0, ZRKVrexNodeId::lfo, rateChannel (Kind::lfoRate) + 2));
    // Which of the three edges is left out stays open; the sum only requires that exactly one is
    // missing, so the rest of the preset survives.
    EXPECT_EQ (restoredEdges, 2);

    // Takes each modulator with its predecessor in the ring, where id - 1 works because the ids
    // are consecutive and the LFO's predecessor is Curve 2. A path in one direction is fine; paths
    // both ways would mean that a loop was restored.
    for (const auto id : { ZRKVrexNodeId::lfo, ZRKVrexNodeId::curve1, ZRKVrexNodeId::curve2 })
        EXPECT_FALSE (services.graph.hasPathBetween (id, id == ZRKVrexNodeId::lfo ? ZRKVrexNodeId::curve2 : id - 1)
                      && services.graph.hasPathBetween (id == ZRKVrexNodeId::lfo ? ZRKVrexNodeId::curve2 : id - 1, id));

    EXPECT_NE (log.text().find ("closes a loop"), std::string::npos);
}

TEST (ZRKModulationManager, ConnectionsAreDrawnBypassedEmphasisedOrNormal)
{
    ModulationServices services;
    auto& modulation = *services.manager;
    modulation.addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo, true);
    modulation.addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2, true);
    // Adding a connection selects its slot, and a selection wins over the default. It has to be
    // cleared first, or the default set next would not decide which connection is emphasised.
    modulation.getHighlightState().resetSelectedModulator();
    modulation.getHighlightState().setDefaultModToHighlight (ZRKModulatorSlot::curve2);
    modulation.getHighlightState().resetToDefaultHighlight();

    const auto colours = [] (const ZRKModulationDisplayStyle& style) { return std::make_pair (style.first.getARGB(), style.second.getARGB()); };
    const auto emphasised = std::make_pair (0xfffbcb15u, 0xffa78500u);
    const auto normal = std::make_pair (0xff8d7affu, 0xff665ceau);
    const auto bypassed = std::make_pair (0xffa6aec0u, 0xff6f788au);

    EXPECT_EQ (colours (modulation.getConnectionDisplayStyle (Kind::cutoff, ZRKModulatorSlot::curve2)), emphasised);
    EXPECT_EQ (colours (modulation.getConnectionDisplayStyle (Kind::cutoff, ZRKModulatorSlot::lfo)), normal);
    // The LFO's connection is drawn normal in the check above, so here the Curve 2 passed as third
    // argument is what makes it emphasised.
    EXPECT_EQ (colours (modulation.getConnectionDisplayStyleForSlot (Kind::cutoff, ZRKModulatorSlot::lfo, ZRKModulatorSlot::curve2)), emphasised);

    modulation.setConnectionBypass (Kind::cutoff, ZRKModulatorSlot::curve2, true);
    // Curve 2 is still the effective slot at this point, so bypassed takes precedence over
    // emphasised.
    EXPECT_EQ (colours (modulation.getConnectionDisplayStyle (Kind::cutoff, ZRKModulatorSlot::curve2)), bypassed);

    // A pointer over the LFO emphasises it instead.
    modulation.getHighlightState().setHighlightedModulator (ZRKModulatorSlot::lfo);
    EXPECT_EQ (colours (modulation.getConnectionDisplayStyle (Kind::cutoff, ZRKModulatorSlot::lfo)), emphasised);
}

TEST (ZRKModulationManager, PresetLoadsResetTheHighlightAndBypassChangesReachListeners)
{
    ModulationServices services;
    auto& highlight = services.manager->getHighlightState();
    services.manager->addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::follow, true);
    highlight.setDefaultModToHighlight (ZRKModulatorSlot::lfo);
    highlight.setHighlightedModulator (ZRKModulatorSlot::follow);
    ASSERT_EQ (highlight.getHighlightedModulator(), ZRKModulatorSlot::follow);

    services.bus.postMessage ("PRESET_LOAD_STARTED");
    // The start of a load changes nothing yet; the highlight is reset only once the load has
    // finished.
    EXPECT_EQ (highlight.getHighlightedModulator(), ZRKModulatorSlot::follow);
    services.bus.postMessage ("PRESET_LOAD_FINISHED", true);
    EXPECT_EQ (highlight.getHighlightedModulator(), -1);
    EXPECT_EQ (highlight.getShownModulator(), ZRKModulatorSlot::lfo);

    BypassListener listener (&services);
    // Only sends the message and sets no bypass, so the listener must receive the parameter and
    // slot exactly as they were passed.
    services.manager->sendConnectionBypassChangedMessage (Kind::cutoff, ZRKModulatorSlot::follow);
    EXPECT_EQ (listener.heard, (std::vector<std::pair<int, int>> { { Kind::cutoff, ZRKModulatorSlot::follow } }));
}

TEST (ZRKModulationManager, TheProcessorsManagerHearsPresetLoadsOnTheProcessorsBus)
{
    VrexAudioProcessor processor;
    ZRKProcessorInterface& services = processor;
    auto& highlight = services.getModulationManager()->getHighlightState();
    highlight.setDefaultModToHighlight (ZRKModulatorSlot::follow);

    // Posted on the bus that the processor itself hands out, so this covers how its own manager is
    // wired rather than the fixture's. The value sent along is false here and true in the test
    // above, and the highlight goes to the default in both.
    services.getMessageManager()->postMessage ("PRESET_LOAD_FINISHED", false);
    EXPECT_EQ (highlight.getShownModulator(), ZRKModulatorSlot::follow);
}
