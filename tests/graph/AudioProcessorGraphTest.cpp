/*
 * Exercises a processor graph from editing to rendering: node ids, legal connections, rebuilds,
 * bypass, and blocks that arrive while the graph is not prepared. PreparedChain wires one mock
 * node between input and output and prepares the graph, and the tests then read counters on the
 * mock and on the graph. Before the first prepare, edits build nothing; after it, a real change
 * rebuilds at once unless rebuilds are held. Offline blocks wait a limited time for a held
 * rebuild, while a realtime block on an unprepared graph comes back silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "graph/GraphFixtures.h"

using namespace vrex::test;

namespace
{
    /** A graph of in -> node -> out, prepared, with the node's processor. */
    struct PreparedChain
    {
        explicit PreparedChain (MockNode::Options options = {}, int blockSize = 64)
            : node (addMock (io.graph, options))
        {
            io.connectAudio (io.audioIn, idOf (io.graph, node));
            io.connectAudio (idOf (io.graph, node), io.audioOut);
            // Preparing after the wiring means the whole chain costs one rebuild, the count that
            // later checks start from.
            io.graph.prepareToPlay (44100.0, blockSize);
        }

        // Must stay declared before node, because members are initialised in this order and node
        // is made from io.graph.
        GraphWithIO io;
        // The graph owns the processor, so this reference dangles once the node is removed.
        MockNode& node;
    };
}

//==============================================================================
TEST (AudioProcessorGraph, AssignsAndChecksNodeIds)
{
    TestGraph graph;

    for (juce::uint32 i = 1; i <= 14; ++i)
        ASSERT_EQ (addMock (graph, {}, Graph::NodeID (i)).getName(), "Mock");

    // No id is given here, so the graph continues after the highest one in use, 14.
    const auto fifteenth = graph.addNode (std::make_unique<MockNode> (MockNode::Options {}));
    ASSERT_NE (fifteenth, nullptr);
    EXPECT_EQ (fifteenth->nodeID.uid, 15u);

    bool deleted = false;
    auto duplicate = std::make_unique<MockNode> (MockNode::Options {});
    duplicate->deletedFlag = &deleted;
    // The graph has taken ownership by the time it finds id 3 in use, so it must destroy the
    // refused processor as well as return null.
    EXPECT_EQ (graph.addNode (std::move (duplicate), Graph::NodeID (3)), nullptr);
    EXPECT_TRUE (deleted);
    EXPECT_EQ (graph.getNodes().size(), 15u);

    EXPECT_EQ (graph.addNode (nullptr), nullptr);
    EXPECT_EQ (graph.addNode (std::make_unique<MockNode> (MockNode::Options {}), Graph::NodeID (0x7ffffffe)), nullptr);
}

TEST (AudioProcessorGraph, RefusesAProcessorItAlreadyHoldsWithoutDeletingIt)
{
    TestGraph graph;
    auto& first = addMock (graph, {});

    // This second unique_ptr points at a processor the graph already owns. The graph has to let go
    // of it without deleting, unlike the refused duplicate id above, or the node would be left
    // with a dead processor.
    EXPECT_EQ (graph.addNode (std::unique_ptr<juce::AudioProcessor> (&first)), nullptr);
    EXPECT_EQ (graph.getNodes().size(), 1u);
    EXPECT_EQ (first.getName(), "Mock"); // still alive (the sanitiser build would report a use after free)
}

TEST (AudioProcessorGraph, FindsNodesByPositionNotByTheirOwnId)
{
    TestGraph graph;
    addMock (graph, {});
    auto& second = addMock (graph, {}, Graph::NodeID (5));

    // Lookup counts positions from 1. The second node answers to 2 although its own id is 5, while
    // 5, 0 and 3 lie outside the two positions and give null.
    EXPECT_EQ (graph.getNodeForId (Graph::NodeID (5)), nullptr);
    ASSERT_NE (graph.getNodeForId (Graph::NodeID (2)), nullptr);
    EXPECT_EQ (graph.getNodeForId (Graph::NodeID (2))->getProcessor(), &second);
    EXPECT_EQ (graph.getNodeForId (Graph::NodeID (2))->nodeID.uid, 5u);
    EXPECT_EQ (graph.getNodeForId (Graph::NodeID (0)), nullptr);
    EXPECT_EQ (graph.getNodeForId (Graph::NodeID (3)), nullptr);
}

//==============================================================================
TEST (AudioProcessorGraph, RefusesIllegalConnections)
{
    GraphWithIO io;
    // Two channels each way, MIDI in but no MIDI out: the cases below depend on these limits.
    // Channels count from 0, so channel 2 is the first one out of range.
    const auto effect = idOf (io.graph, addMock (io.graph, { 2, 2, 0, true, false }));
    // Needed by the "already present" case, which is legal apart from being there already.
    ASSERT_TRUE (io.graph.addConnection (audio (io.audioIn, 0, effect, 0)));

    struct Case { const char* what; Graph::Connection connection; };
    const Case cases[] {
        { "missing source", audio (Graph::NodeID (42), 0, effect, 0) },
        { "missing destination", audio (io.audioIn, 0, Graph::NodeID (42), 0) },
        { "MIDI channel to an audio channel", { { io.midiIn, Graph::midiChannelIndex }, { effect, 0 } } },
        { "audio channel to a MIDI channel", { { io.audioIn, 0 }, { effect, Graph::midiChannelIndex } } },
        { "a node to itself", audio (effect, 0, effect, 1) },
        { "negative channel", audio (io.audioIn, -1, effect, 0) },
        { "source channel beyond the outputs", audio (io.audioIn, 2, effect, 0) },
        { "destination channel beyond the inputs", audio (io.audioIn, 0, effect, 2) },
        { "MIDI from a node that produces none", midi (effect, io.midiOut) },
        { "MIDI into a node that accepts none", midi (io.midiIn, io.audioOut) },
        { "already present", audio (io.audioIn, 0, effect, 0) },
    };

    // Compared after the loop to show that a refused connection leaves no trace in the graph.
    const auto before = io.graph.getConnections();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_FALSE (io.graph.canConnect (c.connection));
        EXPECT_FALSE (io.graph.addConnection (c.connection));
    }

    EXPECT_EQ (io.graph.getConnections(), before);
    // The same effect still takes a legal MIDI connection, so the refusals above were not due to
    // its MIDI input.
    EXPECT_TRUE (io.graph.addConnection (midi (io.midiIn, effect)));
}

TEST (AudioProcessorGraph, ListsConnectionsSortedAndRemovesThemBothWays)
{
    GraphWithIO io;
    const auto a = idOf (io.graph, addMock (io.graph, {}));
    const auto b = idOf (io.graph, addMock (io.graph, {}));
    // Added out of order on purpose, so that the sorted list cannot simply be the order of
    // insertion.
    const std::vector<Graph::Connection> added { audio (b, 1, io.audioOut, 1), audio (a, 1, b, 0), audio (a, 0, b, 1),
                                                 audio (io.audioIn, 0, a, 0), audio (a, 0, b, 0) };

    for (const auto& c : added)
        ASSERT_TRUE (io.graph.addConnection (c));

    // Ordered by source node, then source channel, then destination channel: a 0 to b 0, a 0 to b
    // 1, a 1 to b 0.
    const std::vector<Graph::Connection> sorted { audio (io.audioIn, 0, a, 0), audio (a, 0, b, 0), audio (a, 0, b, 1),
                                                  audio (a, 1, b, 0), audio (b, 1, io.audioOut, 1) };
    EXPECT_EQ (io.graph.getConnections(), sorted);

    io.graph.removeConnection (audio (a, 0, b, 1));
    EXPECT_FALSE (io.graph.isConnected (audio (a, 0, b, 1)));
    EXPECT_TRUE (io.graph.canConnect (audio (a, 0, b, 1)));
    // Three connections ran from a to b. The removed one has to leave both the outputs of a and
    // the inputs of b, so each list keeps two.
    EXPECT_EQ (io.graph.getNodeForId (a)->outputs.size(), 2u);
    EXPECT_EQ (io.graph.getNodeForId (b)->inputs.size(), 2u);
    EXPECT_EQ (io.graph.getConnections().size(), 4u);
}

//==============================================================================
TEST (AudioProcessorGraph, RebuildsOnEveryChangeOnceItIsPrepared)
{
    PreparedChain chain;
    auto& graph = chain.io.graph;
    EXPECT_TRUE (graph.isPrepared());
    EXPECT_EQ (graph.rebuilds, 1);

    // Both flags are set to the opposite of what a rebuild leaves behind, so the checks below show
    // that the rebuild wrote them.
    graph.rebuildRequested = true;
    graph.latencyChanged = false;
    addMock (graph, {});
    EXPECT_EQ (graph.rebuilds, 2);
    EXPECT_TRUE (graph.latencyChanged.load());
    EXPECT_FALSE (graph.rebuildRequested.load());

    // Removing a connection that does not exist changes nothing, so it must not cost a rebuild.
    graph.removeConnection (audio (chain.io.audioIn, 0, chain.io.audioOut, 0)); // not there
    EXPECT_EQ (graph.rebuilds, 2);

    graph.holdRebuilds();
    addMock (graph, {});
    ASSERT_TRUE (graph.addConnection (audio (chain.io.audioIn, 0, chain.io.audioOut, 0)));
    // Even an explicit call is put off while the hold lasts, just like the two edits before it.
    graph.rebuild();
    EXPECT_EQ (graph.rebuilds, 2);

    graph.releaseHold();
    // The release and this removal together cost one rebuild, however many changes were held back
    // before.
    graph.removeConnection (audio (chain.io.audioIn, 0, chain.io.audioOut, 0));
    EXPECT_EQ (graph.rebuilds, 3);
}

TEST (AudioProcessorGraph, ChangesBeforeTheFirstPrepareBuildNothing)
{
    GraphWithIO io;
    addMock (io.graph, {});
    io.connectAudio (io.audioIn, io.audioOut);
    EXPECT_EQ (io.graph.rebuilds, 0);
    EXPECT_FALSE (io.graph.isPrepared());
}

TEST (AudioProcessorGraph, PrepareKeepsNodesPreparedUnlessTheSettingsChange)
{
    PreparedChain chain;
    auto& graph = chain.io.graph;
    ASSERT_EQ (chain.node.prepareCount, 1);

    // With unchanged settings the node keeps its resources, and only the graph's sequence is built
    // again.
    graph.prepareToPlay (44100.0, 64);
    EXPECT_EQ (chain.node.prepareCount, 1);
    EXPECT_EQ (chain.node.releaseCount, 0);
    EXPECT_EQ (graph.rebuilds, 2); // a fresh sequence all the same

    // A new block size forces the node through a release and a second prepare, so that it learns
    // the new size.
    graph.prepareToPlay (44100.0, 128);
    EXPECT_EQ (chain.node.releaseCount, 1);
    EXPECT_EQ (chain.node.prepareCount, 2);
    EXPECT_EQ (chain.node.getBlockSize(), 128);

    graph.releaseResources();
    EXPECT_FALSE (graph.isPrepared());
    EXPECT_EQ (chain.node.releaseCount, 2);
}

TEST (AudioProcessorGraph, BypassFollowsTheBypassParameterOrElseTheFlag)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // When a node has a bypass parameter, that alone decides: at 0.0 the node runs although the
    // flag is set. The flag counts only without a parameter, and a NaN parameter counts as
    // bypassed.
    struct Case { const char* what; bool hasParameter; float parameter; bool flag; bool bypassed; };
    const Case cases[] {
        { "parameter at 1.0", true, 1.0f, false, true },
        { "parameter at NaN", true, nan, false, true },
        { "parameter at 0.0 overrides the flag", true, 0.0f, true, false },
        { "no parameter, flag set", false, 0.0f, true, true },
        { "no parameter, flag clear", false, 0.0f, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PreparedChain chain ({ 2, 2, 0, false, false, c.hasParameter });
        // The node is prepared before the bypass is set, so each case starts from a count of one.
        ASSERT_EQ (chain.node.prepareCount, 1);
        const auto node = chain.io.graph.getNodeForId (idOf (chain.io.graph, chain.node));

        if (c.hasParameter)
            chain.node.bypass->value = c.parameter;

        node->bypassed = c.flag;
        EXPECT_EQ (node->isBypassed(), c.bypassed);

        // The rebuild applies the bypass to the node's resources: a bypassed node is released and
        // no longer marked as prepared, while an active one is left alone.
        chain.io.graph.rebuild();
        EXPECT_EQ (node->prepared, ! c.bypassed);
        EXPECT_EQ (chain.node.releaseCount, c.bypassed ? 1 : 0);

        auto buffer = makeImpulse (2, 64);
        juce::MidiBuffer midiBuffer;
        chain.io.graph.processBlock (buffer, midiBuffer);
        // A bypassed node is still called once per block, but through its bypass callback instead
        // of the normal one.
        EXPECT_EQ (chain.node.bypassedCount, c.bypassed ? 1 : 0);
        EXPECT_EQ (chain.node.processCount, c.bypassed ? 0 : 1);

        // The new sample rate takes an active node from one prepare to two, while a bypassed node
        // stays at one.
        chain.io.graph.prepareToPlay (48000.0, 64); // a bypassed node is not prepared again
        EXPECT_EQ (chain.node.prepareCount, c.bypassed ? 1 : 2);
    }
}

//==============================================================================
TEST (AudioProcessorGraph, UnpreparedRealtimeBlocksAreSilentOffTheMessageThread)
{
    GraphWithIO io;
    io.connectAudio (io.audioIn, io.audioOut);
    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, io.midiOut)));

    auto buffer = makeImpulse (2, 64, 3);
    juce::MidiBuffer midiBuffer;
    midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);

    // Rendering runs on its own thread because the message thread is a separate case. The join
    // comes before the buffers are read, so the two threads never use them at once.
    std::thread audioThread ([&] { io.graph.processBlock (buffer, midiBuffer); });
    audioThread.join();

    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
    EXPECT_TRUE (midiBuffer.isEmpty());
    EXPECT_FALSE (io.graph.isPrepared());
}

TEST (AudioProcessorGraph, NonRealtimeBlocksStopWaitingForHeldRebuilds)
{
    PreparedChain chain;
    auto& graph = chain.io.graph;
    graph.setNonRealtime (true);
    graph.holdRebuilds();
    graph.prepareToPlay (44100.0, 128); // new settings: unprepared, and the rebuild is held
    ASSERT_FALSE (graph.isPrepared());

    // Returns true when the block removed both the impulse and the note, so leftover input in
    // either buffer counts as a failure.
    const auto render = [&graph]
    {
        auto buffer = makeImpulse (2, 64, 3);
        juce::MidiBuffer midiBuffer;
        midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);
        graph.processBlock (buffer, midiBuffer);
        return buffer.getMagnitude (0, 64) == 0.0f && midiBuffer.isEmpty();
    };

    // On the message thread the hold cannot lift while the block waits; elsewhere the wait is bounded.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (render());
    // Finishing below the limit shows that this thread did not sit out the full wait.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, Graph::maximumRebuildWaitMs);

    bool silent = false;
    // The hold is still on, so the block has to give up by itself; otherwise the join below would
    // never return.
    std::thread renderThread ([&] { silent = render(); });
    renderThread.join();
    EXPECT_TRUE (silent);

    graph.releaseHold();
    graph.rebuild();
    ASSERT_TRUE (graph.isPrepared());
    auto buffer = makeImpulse (2, 64, 3);
    juce::MidiBuffer midiBuffer;
    // After two abandoned waits the graph must still render: the impulse comes through at full
    // level once it is rebuilt.
    graph.processBlock (buffer, midiBuffer);
    EXPECT_EQ (buffer.getSample (0, 3), 1.0f);
}

TEST (AudioProcessorGraph, NonRealtimeBlocksWaitForAPendingRebuild)
{
    PreparedChain chain;
    auto& graph = chain.io.graph;
    graph.setNonRealtime (true);
    graph.holdRebuilds();
    graph.prepareToPlay (44100.0, 128);

    // Written by the render thread and read here only after the join.
    bool rendered = false;
    std::thread renderThread ([&]
    {
        auto buffer = makeImpulse (2, 64, 3);
        juce::MidiBuffer midiBuffer;
        graph.processBlock (buffer, midiBuffer);
        rendered = buffer.getSample (0, 3) == 1.0f;
    });

    // Gives the render thread time to start waiting. The pause must stay shorter than the graph's
    // wait limit, or the block gives up and comes back silent. If the thread starts late, it finds
    // the graph already rebuilt and the check still holds.
    juce::Thread::sleep (20);
    graph.releaseHold();
    graph.rebuild();
    renderThread.join();
    EXPECT_TRUE (rendered);
}

TEST (AudioProcessorGraph, ClearRemovesEveryNodeAndLeavesSilence)
{
    PreparedChain chain;
    bool deleted = false;
    // The flag lives outside the node because chain.node must not be touched after clear() has
    // destroyed it.
    chain.node.deletedFlag = &deleted;

    chain.io.graph.clear();
    EXPECT_TRUE (chain.io.graph.getNodes().empty());
    EXPECT_TRUE (chain.io.graph.getConnections().empty());
    EXPECT_TRUE (deleted);

    auto buffer = makeImpulse (2, 64, 3);
    juce::MidiBuffer midiBuffer;
    // The input and output nodes are gone too, yet the block must still wipe the impulse instead
    // of passing it on.
    chain.io.graph.processBlock (buffer, midiBuffer);
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
}
