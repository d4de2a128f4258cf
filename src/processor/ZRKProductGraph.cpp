/*
 * Fills an audio graph with a fixed set of nodes and wires them from a constant table.
 * buildProductGraph empties the graph, asks createNode for one processor per id, binds the
 * parameters, makes the connections and finally sets the initial node states and the drive.
 * Everything after the node loop finds its nodes by id, so the nodes have to be in place first.
 * Rebuilds are held off from the first connection until the last initial value is set.
 */
#include "processor/ZRKProductGraph.h"

#include "core/ZRKProcessorInterface.h"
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
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    using IOProcessor = HalvornAudio::AudioProcessorGraph::AudioGraphIOProcessor;

    /** The level the product starts the input node's drive at. */
    constexpr float initialDriveDecibels = 3.0f;

    /** One fixed connection; pair also joins the next channel of both ends. */
    struct FixedConnection
    {
        // Channels count from zero. With pair set, a row from source channel 2 to destination
        // channel 0 also joins 3 to 1.
        int sourceId, sourceChannel, destinationId, destinationChannel;
        bool pair;
    };

    // MIDI rows carry this index at both ends and leave pair false, since a MIDI connection has no
    // neighbouring channel to join.
    constexpr int midi = HalvornAudio::AudioProcessorGraph::midiChannelIndex;

    /** In the order they are made: MIDI to the nodes that play notes and through to the host, then the audio path. */
    constexpr FixedConnection fixedConnections[] {
        { ZRKVrexNodeId::midiInput, midi, ZRKVrexNodeId::lfo, midi, false },
        { ZRKVrexNodeId::midiInput, midi, ZRKVrexNodeId::curve1, midi, false },
        { ZRKVrexNodeId::midiInput, midi, ZRKVrexNodeId::curve2, midi, false },
        { ZRKVrexNodeId::midiInput, midi, ZRKVrexNodeId::processor, midi, false },
        { ZRKVrexNodeId::midiInput, midi, ZRKVrexNodeId::filter, midi, false },
        { ZRKVrexNodeId::midiInput, midi, ZRKVrexNodeId::midiOutput, midi, false },
        { ZRKVrexNodeId::audioInput, 0, ZRKVrexNodeId::follower, 0, true },
        { ZRKVrexNodeId::audioInput, 0, ZRKVrexNodeId::input, 0, true },
        { ZRKVrexNodeId::input, 2, ZRKVrexNodeId::output, 0, true },     // the dry copy to the dry pair
        { ZRKVrexNodeId::input, 0, ZRKVrexNodeId::processor, 0, true },
        { ZRKVrexNodeId::processor, 0, ZRKVrexNodeId::filter, 0, true },
        { ZRKVrexNodeId::filter, 0, ZRKVrexNodeId::output, 2, true },    // the wet signal to the wet pair
        { ZRKVrexNodeId::output, 0, ZRKVrexNodeId::audioOutput, 0, true },
    };
}

// The caller owns the result. The two envelopes share one class, as do the two macros, so those
// constructors also take the id to tell the instances apart.
std::unique_ptr<juce::AudioProcessor> ZRKProductGraph::createNode (int id, ZRKProcessorInterface* owner)
{
    using namespace ZRKVrexNodeId;

    switch (id)
    {
        case audioInput:  return std::make_unique<IOProcessor> (IOProcessor::audioInputNode);
        case midiInput:   return std::make_unique<IOProcessor> (IOProcessor::midiInputNode);
        case lfo:         return std::make_unique<ZRKMorphingLFONode> (owner);
        case curve1:
        case curve2:      return std::make_unique<ZRKClickableEnvelopeNode> (id, owner);
        case follower:    return std::make_unique<ZRKEnvelopeFollowerNode> (owner);
        case macro1:
        case macro2:      return std::make_unique<ZRKMacroNode> (id, owner);
        case input:       return std::make_unique<ZRKVrexInputNode> (owner);
        case processor:   return std::make_unique<ZRKVrexProcessorNode> (owner);
        case filter:      return std::make_unique<ZRKVrexFilterNode> (owner);
        case output:      return std::make_unique<ZRKVrexOutputNode> (owner);
        case audioOutput: return std::make_unique<IOProcessor> (IOProcessor::audioOutputNode);
        case midiOutput:  return std::make_unique<IOProcessor> (IOProcessor::midiOutputNode);
        // A new id needs a case here as well as in ZRKVrexNodeId, or the loop in buildProductGraph
        // would hand a null processor to addNode.
        default:          return {};
    }
}

void ZRKProductGraph::buildProductGraph (ZRKAudioGraphManager& graph)
{
    // The owner must be set and its parameter manager must exist by now, because both are
    // dereferenced below.
    auto* owner = graph.getOwner();
    graph.clear();

    // The graph addresses nodes by their position, so they go in in id order.
    for (int id = ZRKVrexNodeId::first; id <= ZRKVrexNodeId::last; ++id)
        graph.HalvornAudio::AudioProcessorGraph::addNode (createNode (id, owner), HalvornAudio::GraphNodeID (static_cast<juce::uint32> (id)));

    // Binding needs the nodes' parameter rows, so it can't move above the node loop.
    auto& parameters = *owner->getParameterManager();
    ZRKNodeHandler_Parameters::attachAllParameters (graph, parameters);

    // The matching call at the end has to be reached on every path, so put no early return in
    // between.
    graph.setRebuildsEnabled (false);

    // The table splits the signal: channels 0 and 1 of the input node run through processor and
    // filter to output channels 2 and 3, while its channels 2 and 3 go straight to output channels
    // 0 and 1.
    for (const auto& c : fixedConnections)
        graph.addConnection (c.sourceId, c.sourceChannel, c.destinationId, c.destinationChannel, c.pair);

    const auto& macroName = ZRKMacroNodeNames::get().macroName;
    // The null undo manager keeps these starting values out of any undo history.
    graph.getNodeForId (ZRKVrexNodeId::macro1)->getNodeState().setProperty (macroName, "Macro 1", nullptr);
    graph.getNodeForId (ZRKVrexNodeId::macro2)->getNodeState().setProperty (macroName, "Macro 2", nullptr);

    // The filter is a node of its own and is bypassed through the graph. The delay is only a part
    // of the processor node, so it is switched by a property in that node's state.
    graph.setNodeBypassed (ZRKVrexNodeId::filter, true);
    graph.getNodeForId (ZRKVrexNodeId::processor)->getNodeState().setProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, 1, nullptr);

    // setValue takes a normalised value, so the decibels first go through the parameter's selected
    // mapping. If the parameter isn't found, the drive keeps the value it has.
    if (auto* drive = parameters.getParameter (ZRKParameterKind::inputGain))
        drive->setValue (drive->getSelectedMapping().toNormalised (initialDriveDecibels));

    graph.setRebuildsEnabled (true);
}
