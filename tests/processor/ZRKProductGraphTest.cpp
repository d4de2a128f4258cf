/*
 * Builds a complete VrexAudioProcessor in each test and compares the audio graph it holds after
 * construction with fixed tables: node ids and bus widths, the full connection set, the start-up
 * bypass flags and the parameter rows. The tests reach the graph through graphOf and look nodes up
 * by number, partly through the manager's own lookup and partly through the base Graph class. They
 * share no state, so each one sees a freshly built graph. The expected numbers are literals, so a
 * change to the graph layout has to be repeated in these tables.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/nodes/ZRKEnvelopeFollowerNode.h"
#include "engine/nodes/ZRKVrexFilterNode.h"
#include "engine/nodes/ZRKVrexInputNode.h"
#include "engine/nodes/ZRKVrexOutputNode.h"
#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "graph/AudioGraphIOProcessor.h"
#include "graph/ZRKAudioGraphManager.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKMacroNode.h"
#include "modulation/ZRKMorphingLFONode.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "tables/ZRKNodeChannelMaps.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    using Graph = HalvornAudio::AudioProcessorGraph;
    using IOProcessor = Graph::AudioGraphIOProcessor;
    // Takes the place of an audio channel number at both ends of a MIDI connection, so one edge
    // type can describe audio and MIDI alike.
    constexpr int midi = Graph::midiChannelIndex;

    // The reference form of dynamic_cast throws std::bad_cast if the manager has another type, so
    // a mismatch fails the test at once. The result refers to the processor's own manager, so the
    // processor must outlive its use.
    ZRKAudioGraphManager& graphOf (VrexAudioProcessor& processor)
    {
        return dynamic_cast<ZRKAudioGraphManager&> (*processor.getGraphManager());
    }

    // False for an absent id as well as for a node whose processor is of another class; a class
    // derived from NodeClass also passes.
    template <typename NodeClass>
    bool isA (const Graph& graph, int id)
    {
        const auto node = graph.getNodeForId (Graph::NodeID (static_cast<juce::uint32> (id)));
        return node != nullptr && dynamic_cast<NodeClass*> (node->getProcessor()) != nullptr;
    }

    // Gives -1 both for a missing node and for one that is not an I/O processor, so a failed
    // comparison never dereferences null.
    int ioTypeOf (const Graph& graph, int id)
    {
        const auto node = graph.getNodeForId (Graph::NodeID (static_cast<juce::uint32> (id)));
        const auto* io = node != nullptr ? dynamic_cast<IOProcessor*> (node->getProcessor()) : nullptr;
        return io != nullptr ? static_cast<int> (io->getType()) : -1;
    }
}

TEST (ZRKProductGraph, HoldsTheFourteenNodesInIdOrderWithTheirBuses)
{
    VrexAudioProcessor processor;
    auto& graph = graphOf (processor);

    // The qualified call picks the base class's node list. The manager's own getNodes(), used for
    // the parameter rows below, hides it and yields a different node type.
    ASSERT_EQ (graph.AudioProcessorGraph::getNodes().size(), 14u);

    // Ids start at 1 and positions at 0, so node 14 is expected at index 13. The size assertion
    // above keeps the indexing in range.
    for (int id = 1; id <= 14; ++id)
        EXPECT_EQ (graph.AudioProcessorGraph::getNodes()[static_cast<size_t> (id - 1)]->nodeID.uid, static_cast<juce::uint32> (id));

    EXPECT_EQ (ioTypeOf (graph, 1), IOProcessor::audioInputNode);
    EXPECT_EQ (ioTypeOf (graph, 2), IOProcessor::midiInputNode);
    EXPECT_EQ (ioTypeOf (graph, 13), IOProcessor::audioOutputNode);
    EXPECT_EQ (ioTypeOf (graph, 14), IOProcessor::midiOutputNode);
    EXPECT_TRUE (isA<ZRKMorphingLFONode> (graph, 3));
    EXPECT_TRUE (isA<ZRKClickableEnvelopeNode> (graph, 4));
    EXPECT_TRUE (isA<ZRKClickableEnvelopeNode> (graph, 5));
    EXPECT_TRUE (isA<ZRKEnvelopeFollowerNode> (graph, 6));
    EXPECT_TRUE (isA<ZRKMacroNode> (graph, 7));
    EXPECT_TRUE (isA<ZRKMacroNode> (graph, 8));
    EXPECT_TRUE (isA<ZRKVrexInputNode> (graph, 9));
    EXPECT_TRUE (isA<ZRKVrexProcessorNode> (graph, 10));
    EXPECT_TRUE (isA<ZRKVrexFilterNode> (graph, 11));
    EXPECT_TRUE (isA<ZRKVrexOutputNode> (graph, 12));

    // Node id, type, input channels, output channels.
    constexpr int buses[][4] { { 3, 7, 48, 1 }, { 4, 5, 24, 1 }, { 5, 5, 24, 1 }, { 6, 4, 38, 1 }, { 7, 6, 12, 1 },
                               { 8, 6, 12, 1 }, { 9, 0, 14, 4 }, { 10, 1, 122, 2 }, { 11, 2, 62, 2 }, { 12, 3, 28, 2 } };

    for (const auto& b : buses)
    {
        SCOPED_TRACE (b[0]);
        // The manager's lookup takes a plain int and returns the product node, which knows its
        // type and channel totals. The assertion that follows guards the dereferences.
        auto* node = graph.getNodeForId (b[0]);
        ASSERT_NE (node, nullptr);
        EXPECT_EQ (node->getNodeType(), b[1]);
        EXPECT_EQ (node->getTotalNumInputChannels(), b[2]);
        EXPECT_EQ (node->getTotalNumOutputChannels(), b[3]);
    }
}

TEST (ZRKProductGraph, MakesExactlyTheFixedConnectionsAndNoModulation)
{
    VrexAudioProcessor processor;
    auto& graph = graphOf (processor);

    using Edge = std::tuple<int, int, int, int>;
    // Comparing sets ignores the order in which connections were made and catches surplus edges as
    // well as missing ones. Six MIDI edges and seven stereo pairs make 20 entries, so a single
    // modulation edge would already break the equality.
    std::set<Edge> expected;

    for (const auto destination : { 3, 4, 5, 10, 11, 14 })
        expected.insert ({ 2, midi, destination, midi });

    // Source, its first channel, destination, its first channel: each a stereo pair.
    constexpr int pairs[][4] { { 1, 0, 6, 0 }, { 1, 0, 9, 0 }, { 9, 2, 12, 0 }, { 9, 0, 10, 0 }, { 10, 0, 11, 0 }, { 11, 0, 12, 2 }, { 12, 0, 13, 0 } };

    // The row { 9, 2, 12, 0 } expands to 9:2 to 12:0 and 9:3 to 12:1, while { 11, 0, 12, 2 } fills
    // inputs 2 and 3 of node 12, so its two sources stay on separate channels.
    for (const auto& p : pairs)
        for (int k = 0; k < 2; ++k)
            expected.insert ({ p[0], p[1] + k, p[2], p[3] + k });

    std::set<Edge> actual;

    for (const auto& c : graph.getConnections())
        actual.insert ({ static_cast<int> (c.source.nodeID.uid), c.source.channelIndex,
                         static_cast<int> (c.destination.nodeID.uid), c.destination.channelIndex });

    EXPECT_EQ (actual, expected);

    // MIDI reaches the LFO, both curves, the distortion and filter nodes and the host only.
    for (int id = 3; id <= 14; ++id)
        EXPECT_EQ (graph.isConnected (2, midi, id, midi), id == 3 || id == 4 || id == 5 || id == 10 || id == 11 || id == 14) << id;
}

TEST (ZRKProductGraph, StartsWithTheFilterAndDelayBypassedTheMacrosNamedAndTheDriveAtThreeDecibels)
{
    VrexAudioProcessor processor;
    auto& graph = graphOf (processor);

    // The bypass can be read in three places, by id from the manager, from the product node and
    // from the base graph's node, and they have to agree.
    EXPECT_TRUE (graph.isNodeBypassed (ZRKVrexNodeId::filter));
    EXPECT_TRUE (graph.getNodeForId (ZRKVrexNodeId::filter)->isNodeBypassed());
    EXPECT_TRUE (graph.AudioProcessorGraph::getNodeForId (Graph::NodeID (ZRKVrexNodeId::filter))->isBypassed());

    for (int id = 3; id <= 12; ++id)
    {
        if (id == ZRKVrexNodeId::filter)
            continue;

        EXPECT_FALSE (graph.isNodeBypassed (id)) << id;
    }

    // The delay's bypass is a property in this node's state and not a bypassed graph node, which
    // is why the loop above can require the node itself to be active.
    EXPECT_EQ (static_cast<int> (graph.getNodeForId (ZRKVrexNodeId::processor)->getNodeState().getProperty ("DelayBypassed")), 1);
    EXPECT_EQ (graph.getNodeForId (ZRKVrexNodeId::macro1)->getNodeState().getProperty ("MacroName").toString(), "Macro 1");
    EXPECT_EQ (graph.getNodeForId (ZRKVrexNodeId::macro2)->getNodeState().getProperty ("MacroName").toString(), "Macro 2");
    EXPECT_EQ (graph.getNodeForId (ZRKVrexNodeId::macro1)->getDisplayName(), "Macro 1");

    // +3 dB on the linear -60 ... 24 dB mapping.
    auto* drive = processor.getParameterManager()->getParameter (ZRKParameterKind::inputGain);
    // The normalised value is (3 + 60) / (24 + 60) = 63 / 84 = 0.75.
    EXPECT_FLOAT_EQ (drive->getValue(), 63.0f / 84.0f);
    EXPECT_FLOAT_EQ (drive->getPlainValue(), 3.0f);
}

TEST (ZRKProductGraph, BindsEachOfThe41ParametersToExactlyOneRowFilledFromRowZero)
{
    VrexAudioProcessor processor;
    auto& graph = graphOf (processor);
    auto& parameters = *processor.getParameterManager();
    // Counts, by parameter address, how many rows across the nodes point to each parameter.
    std::map<const ZRKParameter*, int> bindings;

    for (auto* node : graph.getNodes())
    {
        auto& rows = node->getParameterHandler();

        for (int row = 0; row < rows.getNumRows(); ++row)
        {
            SCOPED_TRACE (juce::String (node->getNodeId()) + " row " + juce::String (row));
            const auto* parameter = rows.getParameter (row);
            ASSERT_NE (parameter, nullptr) << "no gap";
            ++bindings[parameter];
            // Checks the link from the other side too: a parameter sitting in a neighbour's row
            // fails here even when the totals are right.
            EXPECT_EQ (parameter->getDefinition().nodeId, node->getNodeId());
            EXPECT_EQ (parameter->getDefinition().indexInNode, row);
        }
    }

    // The size has to be read before the loop below, because operator[] would insert a zero entry
    // for a parameter that no row holds.
    ASSERT_EQ (bindings.size(), 41u);

    for (int kind = 0; kind < 41; ++kind)
        EXPECT_EQ (bindings[parameters.getParameter (kind)], 1) << "kind " << kind;
}
