/*
 * Saves a graph's connections as a value tree, restores them and checks the outcome. Graph calls
 * address nodes and channels by number, while the saved tree uses names, except for channels on
 * the audio and MIDI edge nodes, which stay numbers. A restore has to leave the nodes' input
 * records in step with the graph, cost a single rebuild, keep the fixed audio and MIDI paths when
 * the tree holds nothing valid, and stay whole while another thread edits the same graph.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "support/LogFixtures.h"
#include "support/NodeFixtures.h"

using vrex::test::NodeTestServices;

namespace
{
    // Input channel 16 of node 12, which the saved tree calls OutputGainModIn0.
    constexpr int outputGainFirstModulationChannel = 16;

    // Channels are passed as text, so a test can build a child with a name that means nothing, and
    // the type can be changed to make a child of the wrong kind.
    juce::ValueTree audioGraphManagerStateConnection (const juce::String& sourceNode, const juce::String& sourceChannel,
                                const juce::String& destinationNode, const juce::String& destinationChannel,
                                const juce::String& type = "Connection")
    {
        juce::ValueTree child { juce::Identifier (type) };
        child.setProperty ("SourceNode", sourceNode, nullptr);
        child.setProperty ("SourceChannel", sourceChannel, nullptr);
        child.setProperty ("DestinationNode", destinationNode, nullptr);
        child.setProperty ("DestinationChannel", destinationChannel, nullptr);
        return child;
    }

    // Text keeps the order of children and properties, so comparing two trees this way covers
    // order as well as values.
    juce::String xmlOf (const juce::ValueTree& tree)
    {
        return tree.toXmlString();
    }

    /** Whether every node base's input records hold exactly the graph's audio connections into it. */
    bool recordsMirrorTheGraph (NodeTestServices& services)
    {
        for (auto* node : services.graph.getNodes())
        {
            // Audio inputs alone are visited: a MIDI connection goes to channel 4096, outside this
            // range, and is not counted.
            for (int channel = 0; channel < node->getTotalNumInputChannels(); ++channel)
            {
                size_t inGraph = 0;

                for (const auto& c : services.graph.getConnections())
                    if (static_cast<int> (c.destination.nodeID.uid) == node->getNodeId() && c.destination.channelIndex == channel)
                        ++inGraph;

                // Compares by number: two connections into a channel in the graph need two ends in
                // the node's record.
                if (node->getConnectionRecord (false, channel)->ends.size() != inGraph)
                    return false;
            }
        }

        return true;
    }
}

TEST (ZRKAudioGraphManagerState, TheProductPathsAreWrittenByNameInConnectionOrder)
{
    NodeTestServices services;
    services.connectProductPaths();
    const auto state = services.graph.getConnectionsState ("Connections");

    // Rows follow the connection sort order: source node, then destination node, then channels.
    // That is why both audio input channels into the envelope follower come before either channel
    // into the input node. The MIDI channel is written as 4096 on an edge node and as
    // MidiChannelIndex on the others.
    const char* const expected[][4] {
        { "AudioInputNode", "0", "ZRKEnvelopeFollowerNode_Mod_4", "AudioIn0" },
        { "AudioInputNode", "1", "ZRKEnvelopeFollowerNode_Mod_4", "AudioIn1" },
        { "AudioInputNode", "0", "ZRKVrexInputNode_Main", "AudioIn0" },
        { "AudioInputNode", "1", "ZRKVrexInputNode_Main", "AudioIn1" },
        { "MidiInputNode", "4096", "ZRKMorphingLFONode_Mod_1", "MidiChannelIndex" },
        { "MidiInputNode", "4096", "ZRKClickableEnvelopeNode_Mod_2", "MidiChannelIndex" },
        { "MidiInputNode", "4096", "ZRKClickableEnvelopeNode_Mod_3", "MidiChannelIndex" },
        { "MidiInputNode", "4096", "ZRKVrexProcessorNode_Main", "MidiChannelIndex" },
        { "MidiInputNode", "4096", "ZRKVrexFilterNode_Main", "MidiChannelIndex" },
        { "MidiInputNode", "4096", "MidiOutputNode", "4096" },
        { "ZRKVrexInputNode_Main", "AudioOut0", "ZRKVrexProcessorNode_Main", "AudioIn0" },
        { "ZRKVrexInputNode_Main", "AudioOut1", "ZRKVrexProcessorNode_Main", "AudioIn1" },
        { "ZRKVrexInputNode_Main", "GlobalDryOut0", "ZRKVrexOutputNode_Main", "GlobalDryIn0" },
        { "ZRKVrexInputNode_Main", "GlobalDryOut1", "ZRKVrexOutputNode_Main", "GlobalDryIn1" },
        { "ZRKVrexProcessorNode_Main", "AudioOut0", "ZRKVrexFilterNode_Main", "AudioIn0" },
        { "ZRKVrexProcessorNode_Main", "AudioOut1", "ZRKVrexFilterNode_Main", "AudioIn1" },
        { "ZRKVrexFilterNode_Main", "AudioOut0", "ZRKVrexOutputNode_Main", "WetAudioIn0" },
        { "ZRKVrexFilterNode_Main", "AudioOut1", "ZRKVrexOutputNode_Main", "WetAudioIn1" },
        { "ZRKVrexOutputNode_Main", "AudioOut0", "AudioOutputNode", "0" },
        { "ZRKVrexOutputNode_Main", "AudioOut1", "AudioOutputNode", "1" },
    };

    EXPECT_EQ (state.getType().toString(), "Connections");
    ASSERT_EQ (state.getNumChildren(), 20);

    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE (i + 1);
        const auto child = state.getChild (i);
        EXPECT_EQ (child.getType().toString(), "Connection");
        ASSERT_EQ (child.getNumProperties(), 4);
        EXPECT_EQ (child.getPropertyName (0).toString(), "SourceNode");
        EXPECT_EQ (child.getPropertyName (3).toString(), "DestinationChannel");

        for (int p = 0; p < 4; ++p)
            EXPECT_EQ (child.getProperty (child.getPropertyName (p)).toString(), expected[i][p]);
    }
}

TEST (ZRKAudioGraphManagerState, WritingReadingAndWritingAgainIsIdentical)
{
    NodeTestServices services;
    services.connectProductPaths();
    // Two modulation connections are added so the round trip also covers named modulation
    // channels, not just the fixed paths.
    services.graph.addConnection (3, 0, 12, outputGainFirstModulationChannel, false);
    services.graph.addConnection (7, 0, 12, outputGainFirstModulationChannel + 6, false);

    const auto written = services.graph.getConnectionsState ("Connections");
    const auto modulation = written.getChildWithProperty ("DestinationChannel", "OutputGainModIn0");
    ASSERT_TRUE (modulation.isValid());
    EXPECT_EQ (modulation.getProperty ("SourceChannel").toString(), "ModOut");

    // The product paths are not connected here, so the connections found later have to come from
    // the saved tree.
    NodeTestServices restored;
    restored.graph.setConnectionsState (written);

    EXPECT_EQ (xmlOf (restored.graph.getConnectionsState ("Connections")), xmlOf (written));
    EXPECT_TRUE (restored.graph.isConnected (3, 0, 12, outputGainFirstModulationChannel));
    EXPECT_TRUE (restored.graph.isInputChannelConnected (12, outputGainFirstModulationChannel));
    EXPECT_TRUE (recordsMirrorTheGraph (restored));
}

TEST (ZRKAudioGraphManagerState, BadChildrenAreSkippedWithALogLineAndTheRestApplies)
{
    NodeTestServices services;
    vrex::test::LogFileTail log;

    juce::ValueTree state ("Connections");
    // One connection comes out of these nine children. Among the faults in the others are an
    // unknown node, a wrong child type, a channel name that means nothing and a source that may
    // not feed a modulation input.
    state.appendChild (audioGraphManagerStateConnection ("LFO", "ModOut", "ZRKVrexOutputNode_Main", "OutputGainModIn0"), nullptr);
    state.appendChild (audioGraphManagerStateConnection ("AudioInputNode", "0", "ZRKVrexInputNode_Main", "AudioIn0", "Connections"), nullptr);
    state.appendChild (audioGraphManagerStateConnection ("ZRKVrexInputNode_Main", "abc", "ZRKVrexProcessorNode_Main", "AudioIn0"), nullptr);
    state.appendChild (audioGraphManagerStateConnection ("ZRKVrexInputNode_Main", "AudioOut0", "ZRKVrexProcessorNode_Main", "ERROR"), nullptr);
    state.appendChild (audioGraphManagerStateConnection ("AudioInputNode", "0", "ZRKVrexOutputNode_Main", "OutputGainModIn0"), nullptr);
    state.appendChild (audioGraphManagerStateConnection ("ZRKVrexInputNode_Main", "AudioOut0", "ZRKVrexOutputNode_Main", "OutputGainModIn1"), nullptr);
    state.appendChild (audioGraphManagerStateConnection ("AudioInputNode", "abc", "ZRKVrexInputNode_Main", "AudioIn0"), nullptr);
    state.appendChild (audioGraphManagerStateConnection ("AudioInputNode", "0", "ZRKVrexInputNode_Main", "AudioIn0"), nullptr);
    state.appendChild (audioGraphManagerStateConnection ("AudioInputNode", "7", "ZRKVrexInputNode_Main", "AudioIn1"), nullptr);

    services.graph.setConnectionsState (state);

    EXPECT_EQ (services.graph.getConnections().size(), 1u) << "only the audio input's channel 0 into the input node";
    EXPECT_TRUE (services.graph.isConnected (1, 0, 9, 0));
    EXPECT_FALSE (services.graph.isInputChannelConnected (12, outputGainFirstModulationChannel)) << "a modulation input takes only a modulator";

    int skippedLines = 0;

    for (const auto& line : log.linesOf (services.logger->getInstanceTag()))
        if (line.find ("[WARN ] Skipped a saved graph connection") == 0)
            ++skippedLines;

    // Nine children leave one connection and six of these lines, so two children add neither a
    // connection nor a line.
    EXPECT_EQ (skippedLines, 6);
    EXPECT_TRUE (recordsMirrorTheGraph (services));
}

TEST (ZRKAudioGraphManagerState, ARestoreRebuildsOnceAndReappliesTheStoredBypass)
{
    NodeTestServices services;
    services.connectProductPaths();
    const auto saved = services.graph.getConnectionsState ("Connections");
    services.prepare();

    services.node (11).getNodeState().setProperty ("Bypassed", true, nullptr);
    // Read after the property is set, so a rebuild that the change itself may cause is not charged
    // to the restore.
    const auto rebuilds = services.graph.getNumRebuilds();
    services.graph.setConnectionsState (saved);

    EXPECT_EQ (services.graph.getNumRebuilds(), rebuilds + 1);
    EXPECT_TRUE (services.node (11).isNodeBypassed());
    EXPECT_FALSE (services.node (11).isNodePrepared());

    // While the hold lasts, the count stays put through the restore; the release then makes up for
    // it with exactly one rebuild, hence + 2 in total.
    services.graph.setRebuildsEnabled (false);
    services.graph.setConnectionsState (saved);
    EXPECT_EQ (services.graph.getNumRebuilds(), rebuilds + 1) << "a caller's hold covers the restore";
    services.graph.setRebuildsEnabled (true);
    EXPECT_EQ (services.graph.getNumRebuilds(), rebuilds + 2);
}

TEST (ZRKAudioGraphManagerState, AStateWithoutAnyValidConnectionKeepsTheAudioAndMidiPaths)
{
    juce::ValueTree onlyGarbage ("Connections");
    onlyGarbage.appendChild (audioGraphManagerStateConnection ("LFO", "0", "X", "0"), nullptr);

    // The states differ in kind: an invalid tree, a valid but empty one, and one whose single
    // child names unknown nodes. The trace shows them as -1, 0 and 1.
    for (const auto& state : { juce::ValueTree(), juce::ValueTree ("Connections"), onlyGarbage })
    {
        SCOPED_TRACE (state.isValid() ? state.getNumChildren() : -1);
        NodeTestServices services;
        services.connectProductPaths();
        // The one connection outside the fixed paths. It has to go while the rest stay, so the
        // expected size is the count before the restore minus 1.
        services.graph.addConnection (3, 0, 12, outputGainFirstModulationChannel, false);
        const auto fixedPaths = services.graph.getConnections().size() - 1;
        vrex::test::LogFileTail log;

        services.graph.setConnectionsState (state);

        EXPECT_EQ (services.graph.getConnections().size(), fixedPaths);
        EXPECT_FALSE (services.graph.isConnected (3, 0, 12, outputGainFirstModulationChannel));
        EXPECT_TRUE (services.graph.isConnected (12, 0, 13, 0));
        EXPECT_NE (log.text().find ("No valid connection tree"), std::string::npos);
    }
}

TEST (ZRKAudioGraphManagerState, RestoresFromAnotherThreadAndEditsFromThisOneDoNotInterleave)
{
    NodeTestServices services;
    services.connectProductPaths();
    services.graph.addConnection (3, 0, 11, 14, false);
    const auto saved = services.graph.getConnectionsState ("Connections");
    std::atomic<bool> done { false };

    std::thread presetThread ([&] {
        for (int i = 0; i < 50; ++i)
            services.graph.setConnectionsState (saved);

        done = true;
    });

    while (! done.load())
    {
        // Channel 15 is not in the saved tree. A restore may drop the connection between these two
        // calls, and the removal then finds nothing; either way the pair leaves no trace, so the
        // final count has to match the saved one.
        services.graph.addConnection (4, 0, 11, 15, false);
        services.graph.removeConnection (4, 0, 11, 15, false);
    }

    // The checks read the graph, so the other thread has to be finished first; destroying a
    // std::thread that is still joinable would also end the program.
    presetThread.join();
    EXPECT_TRUE (recordsMirrorTheGraph (services));
    EXPECT_EQ (services.graph.getConnectionsState ("Connections").getNumChildren(), saved.getNumChildren());
}
