/*
 * Drives the graph manager through its public calls and checks what an edit changes at once, what
 * waits for a rebuild and what a block then plays. Each test makes its own NodeTestServices, whose
 * graph starts with nodes 3 to 12, and calls prepare() on it where a built sequence is needed,
 * because a trigger before that builds nothing. Edits change connections, node records or bypass
 * flags, a rebuild prepares nodes and makes the sequence, and processBlock runs it. The threaded
 * tests hold a node inside its own prepare with events, so the order of signals and waits in them
 * decides what is being tested.
 */
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKAudioThread.h"
#include "graph/GraphFixtures.h"
#include "support/AllocationCounter.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"
#include "support/NodeFixtures.h"
#include "tables/ZRKParameterKind.h"

using vrex::test::NodeTestServices;

namespace
{
    constexpr int graphManagerMidiChannel = HalvornAudio::AudioProcessorGraph::midiChannelIndex;

    // A plain int is enough for the count, because the notification arrives on the message thread,
    // which is the test's own thread while it pumps messages.
    struct CountingListener : public ZRKAudioGraphManagerInterface::GraphListener
    {
        void graphRebuilt() override { ++calls; }
        int calls = 0;
    };

    /** A test node whose prepare, once the gate is closed, waits until the test opens it again. */
    class GatedNode : public vrex::test::TestNode
    {
    public:
        using TestNode::TestNode;

        void prepareToPlay (double sampleRate, int maximumBlockSize) override
        {
            if (gateClosed.load())
            {
                // Signalled before the wait, so a test that sees this event knows that the node is
                // in the middle of its prepare and stays there until the gate opens.
                prepareEntered.signal();
                gate.wait();
            }

            TestNode::prepareToPlay (sampleRate, maximumBlockSize);
        }

        // Atomic because the test's thread closes the gate while the prepare that reads the flag
        // runs on another thread.
        std::atomic<bool> gateClosed { false };
        juce::WaitableEvent prepareEntered, gate;
    };

    /** Longest the message thread's rebuild is held for an offline block: far below the block's own bound. */
    constexpr int rebuildHoldMs = 200;

    /** A node added to a prepared graph: its prepare, inside the rebuild that adds it, holds that rebuild until the offline block is over. */
    class HeldRebuildNode : public vrex::test::MockNode
    {
    public:
        HeldRebuildNode() : MockNode (Options {}) {}

        void prepareToPlay (double sampleRate, int maximumBlockSize) override
        {
            prepareEntered.signal();
            // The wait has to be bounded: an offline block that waits for this rebuild cannot
            // signal blockOver first, so the time-out of 200 ms is what lets the rebuild go on and
            // the block after it.
            blockOver.wait (rebuildHoldMs);
            MockNode::prepareToPlay (sampleRate, maximumBlockSize);
        }

        juce::WaitableEvent prepareEntered, blockOver;
    };

    /** Runs one graph block on a thread of its own, marked as the audio thread. */
    std::future<void> runBlockOnAudioThread (ZRKAudioGraphManager& graph)
    {
        // The async policy forces a new thread. A deferred call would run the block on the
        // caller's thread inside wait(), and wait_for would never report ready. The graph is
        // captured by reference, so it must outlive the returned future.
        return std::async (std::launch::async, [&graph]
        {
            const ZRKAudioThread::ScopedMarker audioThread (true);
            juce::AudioBuffer<float> buffer (2, 64);
            juce::MidiBuffer midiBuffer;
            buffer.clear();
            graph.processBlock (buffer, midiBuffer);
        });
    }
}

TEST (ZRKAudioGraphManager, FindsNodeBasesByIdOnly)
{
    NodeTestServices services;
    auto& graph = services.graph;

    // Ids just outside the range 3 to 12, on both sides, give null, as do zero and a negative id.
    for (const auto id : { 0, 15, -1, 1, 2, 13, 14 })
        EXPECT_EQ (graph.getNodeForId (id), nullptr) << id;

    EXPECT_EQ (graph.getNodeForId (10)->getNodeId(), 10);

    // Ten nodes come back in id order without gaps, so index 0 is node 3 and index 9 is node 12.
    const auto nodes = graph.getNodes();
    ASSERT_EQ (nodes.size(), 10);

    for (int i = 0; i < nodes.size(); ++i)
        EXPECT_EQ (nodes[i]->getNodeId(), i + 3);
}

TEST (ZRKAudioGraphManager, ConnectsAndRemovesByTheGraphsRules)
{
    NodeTestServices services;
    auto& graph = services.graph;

    graph.addConnection (2, graphManagerMidiChannel, 3, graphManagerMidiChannel, false);
    EXPECT_TRUE (graph.isConnected (2, graphManagerMidiChannel, 3, graphManagerMidiChannel));
    EXPECT_TRUE (graph.isNodeConnectedTo (2, 3));

    // A refused connection is dropped without a return value to check, so the test asks
    // isConnected afterwards.
    graph.addConnection (2, graphManagerMidiChannel, 3, 0, false);
    EXPECT_FALSE (graph.isConnected (2, graphManagerMidiChannel, 3, 0)) << "MIDI into an audio channel";

    graph.addConnection (9, 0, 9, 0, false);
    EXPECT_FALSE (graph.isConnected (9, 0, 9, 0)) << "a node into itself";

    // The last argument makes a stereo pair: channel 0 to 0 and channel 1 to 1. Together with the
    // MIDI connection from node 2 that makes three, and the second call must leave the count
    // there.
    graph.addConnection (9, 0, 10, 0, true);
    graph.addConnection (9, 0, 10, 0, true);
    EXPECT_TRUE (graph.isConnected (9, 0, 10, 0));
    EXPECT_TRUE (graph.isConnected (9, 1, 10, 1));
    EXPECT_EQ (graph.getConnections().size(), 3u) << "a repeated stereo connection adds nothing";

    // The second removal finds nothing to remove and must be harmless. An unknown node id such as
    // 99 likewise counts as not connected.
    graph.removeConnection (9, 0, 10, 0, true);
    graph.removeConnection (9, 0, 10, 0, true);
    EXPECT_FALSE (graph.isConnected (9, 0, 10, 0));
    EXPECT_FALSE (graph.isConnected (9, 1, 10, 1));
    EXPECT_FALSE (graph.isNodeConnectedTo (9, 10));
    EXPECT_FALSE (graph.isNodeConnectedTo (9, 99));
}

TEST (ZRKAudioGraphManager, TheLowestSourceFeedingAnInputAndItsDisconnection)
{
    NodeTestServices services;
    auto& graph = services.graph;

    // The higher id is connected first, so an answer of 3 shows that the lowest source id wins and
    // not the order in which the connections were made.
    graph.addConnection (5, 0, 11, 14, false);
    graph.addConnection (3, 0, 11, 14, false);
    EXPECT_EQ (graph.getSourceNodeIdForInput (11, 14), 3);

    // Clears both sources of the channel in one call, after which the source lookup reports -1 for
    // no source.
    graph.disconnectInputChannel (11, 14);
    EXPECT_EQ (graph.getSourceNodeIdForInput (11, 14), -1);
    EXPECT_FALSE (graph.isInputChannelConnected (11, 14));
    EXPECT_TRUE (graph.getConnections().empty());
}

TEST (ZRKAudioGraphManager, ARefusedConnectionLeavesTheNodeRecordsAlone)
{
    NodeTestServices services;
    auto& graph = services.graph;
    auto& distortion = services.node (10);

    // Node records are kept beside the graph's connection list, so the two can drift apart. If the
    // refused duplicate were recorded as well, the single removal below might leave the input
    // marked as connected.
    graph.addConnection (9, 0, 10, 0, false);
    graph.addConnection (9, 0, 10, 0, false); // a duplicate
    graph.removeConnection (9, 0, 10, 0, false);
    EXPECT_FALSE (distortion.getConnectionRecord (false, 0)->connected.load()) << "one removal clears what one addition made";

    graph.addConnection (9, graphManagerMidiChannel, 10, 0, false);                         // MIDI source, audio destination
    graph.addConnection (3, 0, 10, distortion.getTotalNumInputChannels(), false);           // beyond the node's inputs
    // A stereo request is carried out channel by channel: 1 to 1 is made, while 2 to 2 is refused.
    // That leaves exactly one connection in the graph, with output 1 of node 12 marked in its
    // record and output 0 of node 9 untouched.
    graph.addConnection (12, 1, 13, 1, true);                                               // the pair's second channel is missing
    EXPECT_TRUE (graph.getConnections().size() == 1u);
    EXPECT_TRUE (services.node (12).getConnectionRecord (true, 1)->connected.load());
    EXPECT_FALSE (services.node (9).getConnectionRecord (true, 0)->connected.load());
}

TEST (ZRKAudioGraphManager, BypassBeforeAndAfterTheFirstPrepare)
{
    NodeTestServices services;
    auto& graph = services.graph;
    auto& filter = services.node (11);

    // Nothing is prepared yet, so there is nothing to release: the release count stays 0 although
    // both the graph and the node already report the bypass.
    graph.setNodeBypassed (11, true);
    EXPECT_TRUE (graph.isNodeBypassed (11));
    EXPECT_EQ (filter.releaseCount, 0) << "before the first prepare only the flags change";
    EXPECT_TRUE (filter.bypassed.load());

    services.prepare();
    EXPECT_FALSE (filter.isNodePrepared()) << "the rebuild leaves a bypassed node unprepared";

    // On a prepared graph the return from bypass prepares the node within this call and leaves
    // resyncPending set. Bypassing it again releases the node and clears that flag.
    graph.setNodeBypassed (11, false);
    EXPECT_TRUE (filter.isNodePrepared());
    EXPECT_TRUE (filter.resyncPending.load());

    graph.setNodeBypassed (11, true);
    EXPECT_FALSE (filter.isNodePrepared());
    EXPECT_FALSE (filter.resyncPending.load());
    const auto releases = filter.releaseCount;

    // Removing the property makes the node state disagree with the live bypass flag. Setting the
    // same bypass again has to repair the state without a second release, hence the release count
    // taken just before.
    filter.getNodeState().removeProperty ("Bypassed", nullptr);
    graph.setNodeBypassed (11, true);
    EXPECT_TRUE (graph.isNodeBypassed (11)) << "the property is rewritten";
    EXPECT_EQ (filter.releaseCount, releases) << "and nothing else happens";
}

TEST (ZRKAudioGraphManager, AReturningNodeIsPreparedOffTheAudioThreadAndTheBlocksDoNotWaitForIt)
{
    GatedNode* filter = nullptr;
    // The factory swaps in a gated node for the filter id alone. The raw pointer stays valid after
    // the return because the unique_ptr hands over ownership without moving the node itself.
    NodeTestServices services ([&filter] (int id, ZRKProcessorInterface* owner) -> std::unique_ptr<ZRKProcessorNodeBase>
    {
        if (id != ZRKVrexNodeId::filter)
            return nullptr;

        auto node = std::make_unique<GatedNode> (id, ZRKNodeType::filter, owner);
        filter = node.get();
        return node;
    });

    auto& graph = services.graph;
    services.connectProductPaths();
    // Bypassed before the prepare, so the rebuild leaves the filter unprepared and the later
    // return from bypass has real preparing to do.
    graph.setNodeBypassed (ZRKVrexNodeId::filter, true);
    services.prepare();
    ASSERT_FALSE (filter->isNodePrepared());

    filter->gateClosed = true;
    // The return from bypass runs on a thread of its own because it blocks in the gated prepare,
    // and this thread has to stay free to run a block and open the gate.
    std::thread editor ([&graph] { graph.setNodeBypassed (ZRKVrexNodeId::filter, false); });
    ASSERT_TRUE (filter->prepareEntered.wait (5000));

    const auto blocksBefore = filter->blockCount;
    auto block = runBlockOnAudioThread (graph);
    // The result is stored and not asserted here, since the gate must be opened first. With the
    // gate shut, a block that did wait for the prepare would never end, and neither would the two
    // joins below.
    const auto finished = block.wait_for (std::chrono::seconds (2)) == std::future_status::ready;
    filter->gate.signal();
    block.wait();
    editor.join();

    EXPECT_TRUE (finished) << "a block waited for the prepare";
    EXPECT_EQ (filter->blockCount, blocksBefore) << "the node is still bypassed while it is prepared";

    // The editor thread has been joined, so the prepare is complete. This block is the first that
    // can run the filter, which gives exactly one more than blocksBefore.
    runBlockOnAudioThread (graph).wait();
    EXPECT_TRUE (filter->isNodePrepared());
    EXPECT_EQ (filter->blockCount, blocksBefore + 1) << "the next block takes the prepared node over";
}

TEST (ZRKAudioGraphManager, AnOfflineBlockPlaysTheSequenceOfTheRebuildTheMessageThreadIsRunning)
{
    NodeTestServices services;
    auto& graph = services.graph;
    services.connectProductPaths();
    services.prepare();
    // Offline mode is what makes the block wait for a rebuild under way, in contrast to the
    // realtime test above, where a block must not wait.
    graph.setNonRealtime (true);

    // An edit from a host's thread posts its rebuild to the message thread (this one).
    auto made = std::make_unique<HeldRebuildNode>();
    // Taken before the move: the pointer in made is given away on the other thread, but the node
    // it pointed to keeps its address.
    auto& added = *made;
    // Joining at once means that the edit is over while its rebuild is still only posted. It
    // cannot have run yet, because this thread has not pumped a message since.
    std::thread ([&graph, &made] { graph.addNode (std::move (made)); }).join();
    ASSERT_TRUE (graph.isRebuildPosted());

    // The host's render thread asks for its next block while that rebuild is under way.
    auto block = std::async (std::launch::async, [&graph, &added]
    {
        // Waits until the rebuild has reached the new node's prepare, so the block is certain to
        // be asked for in the middle of that rebuild and not before it.
        EXPECT_TRUE (added.prepareEntered.wait (10000));
        graph.runPendingRebuild();

        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midiBuffer;
        buffer.clear();
        graph.processBlock (buffer, midiBuffer);
        added.blockOver.signal();
    });

    // This thread must keep pumping, since the posted rebuild runs from its message queue. A plain
    // wait on the future would keep the rebuild from starting, so the future is polled with a zero
    // time-out.
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&block] { return block.wait_for (std::chrono::seconds (0)) == std::future_status::ready; }, 10000));
    block.wait();
    EXPECT_EQ (added.processCount, 1) << "the offline block played the sequence from before the edit";
}

TEST (ZRKAudioGraphManager, HeldRebuildsCountTheirHoldsAndRequestsAreFlags)
{
    NodeTestServices services;
    auto& graph = services.graph;
    services.prepare();
    const auto rebuilds = graph.getNumRebuilds();

    // Holds are counted: after two calls with false and one with true, one hold is left. The
    // connection made then adds no rebuild, and the last release runs a single one for it.
    graph.setRebuildsEnabled (false);
    graph.setRebuildsEnabled (false);
    graph.setRebuildsEnabled (true);
    graph.addConnection (9, 0, 10, 0, true);
    EXPECT_EQ (graph.getNumRebuilds(), rebuilds);

    graph.setRebuildsEnabled (true);
    EXPECT_EQ (graph.getNumRebuilds(), rebuilds + 1);

    // The return value tells whether a request was already standing, so the first call gives false
    // and the second true. A request alone rebuilds nothing.
    EXPECT_FALSE (graph.requestRebuild());
    EXPECT_TRUE (graph.requestRebuild());
    EXPECT_TRUE (graph.isRebuildRequested());
    graph.triggerRebuild();
    EXPECT_FALSE (graph.isRebuildRequested()) << "a rebuild clears the request";
}

TEST (ZRKAudioGraphManager, NothingIsBuiltBeforeTheHostsPrepare)
{
    NodeTestServices services;
    services.connectProductPaths();
    services.graph.triggerRebuild();
    // Gives a rebuild that had been posted by mistake the time to run, so that the zeros below
    // mean more than that it was still queued.
    vrex::test::pumpMessagesFor (20);

    EXPECT_EQ (services.graph.getNumRebuilds(), 0);
    EXPECT_EQ (services.node (9).prepareCount, 0);
}

TEST (ZRKAudioGraphManager, ListenersHearOfEachRebuildLaterOnTheMessageThread)
{
    // Declared outside the inner scope because it has to outlive the manager, and its count is
    // read after the manager is gone.
    CountingListener listener;
    // The counter is static and shared by the whole test program, so only its rise above this
    // starting value says anything about this test.
    const auto reportsBefore = ZRKSafeListenerList<ZRKAudioGraphManagerInterface::GraphListener>::callsAfterDeletion.load();

    {
        NodeTestServices services;
        services.graph.removeGraphListener (&listener); // before any add: nothing happens
        services.graph.addGraphListener (&listener);
        services.graph.addGraphListener (&listener);
        services.prepare();
        EXPECT_EQ (listener.calls, 0) << "never from inside the rebuild";

        ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&listener] { return listener.calls == 1; }));
        // A second notification from the doubled add would arrive after the first, so the queue is
        // pumped a little longer before the count is read again.
        vrex::test::pumpMessagesFor (20);
        EXPECT_EQ (listener.calls, 1) << "the listener was added once";

        services.graph.triggerRebuild();
    } // the manager goes with the notification still queued

    // The queued notification still gets delivered, finds its manager deleted and is counted in
    // callsAfterDeletion, while the listener itself stays at one call.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] {
        return ZRKSafeListenerList<ZRKAudioGraphManagerInterface::GraphListener>::callsAfterDeletion.load() > reportsBefore;
    }));
    EXPECT_EQ (listener.calls, 1);
}

TEST (ZRKAudioGraphManager, PerformingAPreparedGraphOfNodesAllocatesNothing)
{
    NodeTestServices services;
    services.connectProductPaths();
    // Channel 14 is the input of the filter's first Cutoff slot. With an amount set as well, the
    // measured blocks also go through the modulated read.
    services.graph.addConnection (3, 0, 11, 14, false);
    services.node (11).getNodeState().setProperty ("CutoffModAmount0", 0.3f, nullptr);
    services.prepare (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midiBuffer;
    // Space for events is reserved ahead, so that MIDI written during the measured blocks does not
    // make the buffer grow.
    midiBuffer.ensureSize (64);
    buffer.clear();
    services.graph.processBlock (buffer, midiBuffer); // first blocks refresh

    // Counting starts after the buffers exist and one block has run, which keeps setup and
    // first-block work out of the measurement.
    vrex::test::AllocationCounter counter;

    for (int block = 0; block < 4; ++block)
    {
        services.node (3).transportStateChanged (true);
        services.graph.processBlock (buffer, midiBuffer);
    }

    EXPECT_EQ (counter.getCount(), 0);
    // One warm-up block and four measured ones make at least five, which proves that the filter
    // took part and that the zero is not that of an idle graph.
    EXPECT_GT (services.node (11).blockCount, 4);
}

TEST (ZRKProcessorGroup, TheSelectionIsTheGroupsPropertyAndDefaultsToTheFirstMember)
{
    NodeTestServices services;
    ZRKProcessorGroup group;
    group.groupId = "LFO_GROUP";
    group.members = { services.graph.getNodeForId (3), services.graph.getNodeForId (4) };
    group.state = juce::ValueTree ("Group");

    EXPECT_EQ (group.getSelectedNodeId(), 3);

    // The property named after the group id holds a position in members and not a node id: 0 or no
    // property gives node 3, 1 gives node 4, and 2 is past the end and gives -1.
    group.state.setProperty ("LFO_GROUP", 1, nullptr);
    EXPECT_EQ (group.getSelectedNodeId(), 4);

    group.state.setProperty ("LFO_GROUP", 2, nullptr);
    EXPECT_EQ (group.getSelectedNodeId(), -1);

    EXPECT_EQ (services.graph.getProcessorGroup (0), nullptr);
    EXPECT_EQ (services.graph.getProcessorGroup (-1), nullptr);
    EXPECT_EQ (services.graph.getProcessorGroupBank (0), nullptr);
}

TEST (ZRKAudioGraphManager, HandsOutANodesLiveSlotDepthDisplayNameAndParameterReset)
{
    NodeTestServices services;
    auto& graph = services.graph;
    const auto& definition = services.parameter (ZRKParameterKind::macro1).getDefinition();

    // A bipolar connection's live depth is twice its amount, as the node's last recording read left it.
    graph.addConnection (ZRKVrexNodeId::lfo, 0, definition.nodeId, definition.firstModulationChannel, false);
    // The amount and the bipolar flag are in the node state before prepare() binds the slots to
    // it. The buffer read further down then works out the live depth that the graph hands out.
    auto& state = graph.getNodeState (definition.nodeId);
    state.setProperty (definition.getModulationPropertyID (ZRKModulationPropertyKind::ModAmount, 0), 0.3, nullptr);
    state.setProperty (definition.getModulationPropertyID (ZRKModulationPropertyKind::ModBiPolar, 0), true, nullptr);
    services.prepare();
    juce::AudioBuffer<float> buffer (12, 64);
    buffer.clear();
    services.node (definition.nodeId).getParameterHandler().getModulatedValueFromBuffer (definition.indexInNode, buffer);

    EXPECT_NEAR (graph.getEffectiveSlotAmount (definition.nodeId, definition.indexInNode, 0), 0.6f, 1.0e-6f);
    // Slots run from 0 to 5, so 6 is the first index out of range. It gives a depth of 0, as does
    // an unknown node id.
    EXPECT_EQ (graph.getEffectiveSlotAmount (definition.nodeId, definition.indexInNode, 6), 0.0f);
    EXPECT_EQ (graph.getEffectiveSlotAmount (99, 0, 0), 0.0f);

    EXPECT_EQ (graph.getNodeDisplayName (ZRKVrexNodeId::lfo), "LFO");
    EXPECT_EQ (graph.getNodeDisplayName (99), "ERROR");

    auto& parameter = services.parameter (ZRKParameterKind::macro1);
    parameter.setValue (0.8f);
    graph.resetParameterToDefault (parameter, false);
    EXPECT_FLOAT_EQ (parameter.getValue(), parameter.getDefaultValue());
}
