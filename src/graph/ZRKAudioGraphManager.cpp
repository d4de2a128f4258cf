/*
 * Edits a running audio graph by node id and channel, and decides when and on which thread its
 * rendering sequence is rebuilt. A connection edit goes to the base graph first and is then
 * mirrored in the records of the node bases at both ends, so the two views agree. The functions
 * that change connections or bypass hold the edit lock, which is re-entrant, so they can call one
 * another; the callback lock, where needed, is taken second. On the message thread a rebuild runs
 * at once, while other threads post one that handleAsyncUpdate or runPendingRebuild later carries
 * out. Restoring saved connections combines all of this: it holds rebuilds back, replaces the
 * connections, reapplies bypass and then lets one rebuild through.
 */
#include "graph/ZRKAudioGraphManager.h"

#include "core/ZRKAudioThread.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKProcessorInterface.h"
#include "graph/ZRKGraphChannelNames.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKNodePropertyKeys.h"
#include "tables/ZRKVrexNodeNames.h"
#include "tables/ZRKVrexProgramConstants.h"

namespace
{
    // Also false while no message manager exists, so in that case callers take the posting route
    // rather than building in place.
    bool isMessageThread()
    {
        return juce::MessageManager::existsAndIsCurrentThread();
    }

    const juce::Identifier& bypassedId() { return ZRKNodePropertyKeys::get()[ZRKNodePropertyKeys::bypassed]; }

    constexpr int midiChannel = HalvornAudio::AudioProcessorGraph::midiChannelIndex;
}

ZRKAudioGraphManager::ZRKAudioGraphManager (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

ZRKAudioGraphManager::~ZRKAudioGraphManager()
{
    // Pending callbacks are cancelled before any member goes, so neither a posted rebuild nor a
    // posted listener call can arrive at a half-destroyed manager.
    cancelPendingUpdate();
    graphListeners.cancelPostedCalls();
    graphListeners.clear();

    // Banks go before groups, and each vector is emptied from its last element to its first, which
    // a plain vector destructor does not promise.
    while (! processorGroupBanks.empty())
        processorGroupBanks.pop_back();

    while (! processorGroups.empty())
        processorGroups.pop_back();
}

//==============================================================================
void ZRKAudioGraphManager::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    const juce::ScopedLock edits (_editLock());
    AudioProcessorGraph::prepareToPlay (sampleRate, maximumBlockSize);
    // Set only after the base has prepared, and not cleared by releaseResources: from the first
    // prepare on, edits may rebuild.
    preparedOnce = true;
}

void ZRKAudioGraphManager::releaseResources()
{
    const juce::ScopedLock edits (_editLock());
    AudioProcessorGraph::releaseResources();
}

void ZRKAudioGraphManager::handleAsyncUpdate()
{
    // Waits for an edit in progress, so the sequence is built from a finished set of connections.
    const juce::ScopedLock edits (_editLock());
    _runPostedRebuild();
}

void ZRKAudioGraphManager::runPendingRebuild()
{
    // The deadline is tested after the lock attempt, so even a very small bound gives the rebuild
    // one try.
    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + maximumRebuildWaitMs;

    // A rebuild under way holds the edit lock to its end, as does an edit, which rebuilds or
    // posts again once it is done; the lock is only tried, so that no wait outlasts the bound.
    while (isRebuildPending())
    {
        if (const juce::ScopedTryLock edits (_editLock()); edits.isLocked())
        {
            // Holding the lock means no edit or locked rebuild is under way on another thread, so
            // one call settles the matter and the loop need not test again.
            _runPostedRebuild();
            return;
        }

        if (juce::Time::getMillisecondCounterHiRes() >= giveUpAt)
            return;

        juce::Thread::sleep (1);
    }
}

void ZRKAudioGraphManager::_runPostedRebuild()
{
    // The posted flag is read again under the edit lock, because another thread may have run the
    // rebuild between the caller's own test and its getting the lock. Callers must hold that lock.
    if (preparedOnce.load() && isRebuildPosted())
        buildRenderingSequence();
}

void ZRKAudioGraphManager::renderingSequenceRebuilt()
{
    ++numRebuilds;

    // Listeners hear of it later on the message thread, never from inside the rebuild.
    graphListeners.callExcludingOnMessageThread (nullptr, [] (GraphListener& listener) { listener.graphRebuilt(); }, true);
}

void ZRKAudioGraphManager::_rebuildOrPost()
{
    // Before the host's first prepare nothing is built: the prepare builds the sequence.
    if (rebuildSuspendCount.load() != 0 || ! preparedOnce.load())
        return;

    if (isMessageThread())
        buildRenderingSequence();
    else
        postRebuild();
}

//==============================================================================
const juce::CriticalSection& ZRKAudioGraphManager::_editLock() const noexcept
{
    // The audio thread holds the callback lock, which an edit takes after this one: it must never wait here.
    ZRKAudioThread::assertNotAudioThread();
    return editLock;
}

ZRKProcessorNodeBase* ZRKAudioGraphManager::_asNodeBase (const Node& node) noexcept
{
    // Null for a node whose processor is not a node base; such a node still takes part in
    // connections but has no records, state or parameters to reach here.
    return dynamic_cast<ZRKProcessorNodeBase*> (node.getProcessor());
}

ZRKAudioGraphManager::Connection ZRKAudioGraphManager::_connection (int sourceId, int sourceChannel, int destinationId, int destinationChannel) noexcept
{
    return { { NodeID (static_cast<juce::uint32> (sourceId)), sourceChannel },
             { NodeID (static_cast<juce::uint32> (destinationId)), destinationChannel } };
}

ZRKProcessorNodeBase* ZRKAudioGraphManager::getNodeForId (int nodeId)
{
    // Null covers two cases, an unknown id and a node that is not a node base. The counted pointer
    // ends with this function, so the raw pointer returned stays valid only as long as something
    // else, such as the graph, keeps the node.
    const auto node = _findNode (nodeId);
    return node != nullptr ? _asNodeBase (*node) : nullptr;
}

juce::ValueTree& ZRKAudioGraphManager::getNodeState (int nodeId)
{
    // The id must be one that getNodeForId resolves: a reference cannot report a missing node, and
    // the assertion checks this in debug builds only.
    auto* node = getNodeForId (nodeId);
    jassert (node != nullptr);
    return node->getNodeState();
}

float ZRKAudioGraphManager::getParameterModulationSum (int nodeId, int indexInNode)
{
    auto* node = getNodeForId (nodeId);
    return node != nullptr ? node->getParameterHandler().getModulationSum (indexInNode) : 0.0f;
}

float ZRKAudioGraphManager::getEffectiveSlotAmount (int nodeId, int indexInNode, int slot)
{
    auto* node = getNodeForId (nodeId);

    // Valid slots run from 0 to numSlots - 1. The slot is checked here, whereas indexInNode is
    // passed on as given.
    if (node == nullptr || slot < 0 || slot >= ZRKNodeHandler_Parameters::numSlots)
        return 0.0f;

    return node->getParameterHandler().getEffectiveSlotAmount (indexInNode, slot);
}

juce::String ZRKAudioGraphManager::getNodeDisplayName (int nodeId)
{
    auto* node = getNodeForId (nodeId);
    // The fixed name table answers for ids without a node base, so a caller gets a name without
    // checking the node first.
    return node != nullptr ? node->getDisplayName() : ZRKVrexNodeNames::displayNameFor (nodeId);
}

void ZRKAudioGraphManager::resetParameterToDefault (ZRKParameter& parameter, bool resetMapping)
{
    if (auto* node = getNodeForId (parameter.getDefinition().nodeId))
        node->resetParameterToDefault (parameter, resetMapping);
}

juce::Array<ZRKProcessorNodeBase*> ZRKAudioGraphManager::getNodes()
{
    juce::Array<ZRKProcessorNodeBase*> nodeBases;
    // Builds a new array on every call, so it is not for the audio thread, which can use
    // forEachNodeBase directly. The pointers are not owned by the array.
    forEachNodeBase ([&nodeBases] (ZRKProcessorNodeBase& node) { nodeBases.add (&node); });
    return nodeBases;
}

//==============================================================================
void ZRKAudioGraphManager::_tellNodeBases (const Connection& connection, bool remove)
{
    // MIDI connections exist in the graph alone; the node records describe audio channels.
    if (connection.destination.isMIDI())
        return;

    // Each end is told about the other: the source files the destination under its output channel
    // (true), the destination files the source under its input channel (false). An end that is not
    // a node base is passed over, and the other is still told.
    if (auto* source = getNodeForId (static_cast<int> (connection.source.nodeID.uid)))
        source->updateConnectionList (true, remove, connection.source.channelIndex, connection.destination);

    if (auto* destination = getNodeForId (static_cast<int> (connection.destination.nodeID.uid)))
        destination->updateConnectionList (false, remove, connection.destination.channelIndex, connection.source);
}

void ZRKAudioGraphManager::addConnection (int sourceId, int sourceChannel, int destinationId, int destinationChannel, bool stereoPair)
{
    const juce::ScopedLock edits (_editLock());
    const auto connection = _connection (sourceId, sourceChannel, destinationId, destinationChannel);

    // Only a connection the graph accepted enters the node records.
    if (AudioProcessorGraph::addConnection (connection))
        _tellNodeBases (connection, false);

    // The second channel is tried even if the first was refused. For example, 0 to 2 as a stereo
    // pair also connects 1 to 3; passing false ends the recursion after that one step.
    if (stereoPair)
        addConnection (sourceId, sourceChannel + 1, destinationId, destinationChannel + 1, false);
}

void ZRKAudioGraphManager::_removeOne (const Connection& connection)
{
    // Tells the records without looking at the result of the removal, so callers pass only
    // connections they have just found in the graph, and hold the edit lock.
    AudioProcessorGraph::removeConnection (connection);
    _tellNodeBases (connection, true);
}

void ZRKAudioGraphManager::removeConnection (int sourceId, int sourceChannel, int destinationId, int destinationChannel, bool stereoPair)
{
    const juce::ScopedLock edits (_editLock());
    const auto connection = _connection (sourceId, sourceChannel, destinationId, destinationChannel);

    // Looking the connection up first keeps a request for one that does not exist from reaching
    // the node records.
    for (const auto& existing : getConnections())
        if (existing == connection)
            _removeOne (existing);

    if (stereoPair)
        removeConnection (sourceId, sourceChannel + 1, destinationId, destinationChannel + 1, false);
}

bool ZRKAudioGraphManager::isConnected (int sourceId, int sourceChannel, int destinationId, int destinationChannel)
{
    const juce::ScopedLock edits (_editLock());
    return AudioProcessorGraph::isConnected (_connection (sourceId, sourceChannel, destinationId, destinationChannel));
}

ZRKAudioGraphManager::Node::Ptr ZRKAudioGraphManager::_findNode (int nodeId) const
{
    // The sign is tested before the cast, since -1 would otherwise wrap to 4294967295 and be
    // looked up as a real id. The counted pointer keeps the node alive while the caller uses it.
    return nodeId > 0 ? AudioProcessorGraph::getNodeForId (NodeID (static_cast<juce::uint32> (nodeId))) : nullptr;
}

bool ZRKAudioGraphManager::isNodeConnectedTo (int sourceId, int destinationId)
{
    const juce::ScopedLock edits (_editLock());

    const auto source = _findNode (sourceId);
    const auto destination = _findNode (destinationId);

    if (source == nullptr || destination == nullptr)
        return false;

    // Sees direct links only, on any channel; hasPathBetween also follows links through other
    // nodes.
    return std::any_of (source->outputs.begin(), source->outputs.end(),
                        [&destination] (const Node::Link& link) { return link.otherNode == destination.get(); });
}

bool ZRKAudioGraphManager::hasPathBetween (int sourceId, int destinationId)
{
    const juce::ScopedLock edits (_editLock());

    const auto source = _findNode (sourceId);
    const auto destination = _findNode (destinationId);

    if (source == nullptr || destination == nullptr)
        return false;

    // Depth-first search with an explicit stack. With links A to B, A to C and B to D, a search
    // from A to D takes A, pushes B and C, takes C, then B, pushes D and finds it.
    std::vector<const Node*> toVisit { source.get() };
    std::vector<const Node*> visited;

    while (! toVisit.empty())
    {
        const auto* node = toVisit.back();
        toVisit.pop_back();

        // Tested before anything else, so a node counts as having a path to itself. The loop check
        // in setConnectionsState needs this to turn down a node connected to itself.
        if (node == destination.get())
            return true;

        // A node can be pushed once for each link that leads to it. Skipping repeats avoids
        // following its outputs again and guarantees an end even if the graph holds a cycle.
        if (std::find (visited.begin(), visited.end(), node) != visited.end())
            continue;

        visited.push_back (node);

        for (const auto& link : node->outputs)
            toVisit.push_back (link.otherNode);
    }

    return false;
}

bool ZRKAudioGraphManager::isInputChannelConnected (int nodeId, int channel)
{
    // Answers from the node's own record through an atomic flag, without the edit lock that
    // isConnected takes. Connections to a MIDI input never enter these records through
    // _tellNodeBases, so ask isConnected about those.
    const auto* node = getNodeForId (nodeId);
    const auto* record = node != nullptr ? node->getConnectionRecord (false, channel) : nullptr;
    return record != nullptr && record->connected.load();
}

void ZRKAudioGraphManager::disconnectInputChannel (int nodeId, int channel)
{
    const juce::ScopedLock edits (_editLock());
    const HalvornAudio::GraphNodeAndChannel input { NodeID (static_cast<juce::uint32> (nodeId)), channel };

    // An input can be fed by several sources, so the loop goes on after the first match and
    // removes each of them.
    for (const auto& connection : getConnections())
        if (connection.destination == input)
            _removeOne (connection);
}

int ZRKAudioGraphManager::getSourceNodeIdForInput (int nodeId, int channel)
{
    const juce::ScopedLock edits (_editLock());
    const HalvornAudio::GraphNodeAndChannel input { NodeID (static_cast<juce::uint32> (nodeId)), channel };

    // With several sources on one input, the first in the graph's connection order is returned.
    for (const auto& connection : getConnections())
        if (connection.destination == input)
            return static_cast<int> (connection.source.nodeID.uid);

    return -1;
}

//==============================================================================
void ZRKAudioGraphManager::setNodeBypassed (int nodeId, bool shouldBypass)
{
    const juce::ScopedLock edits (_editLock());
    auto* nodeBase = getNodeForId (nodeId);

    // Written before the early return below, so the saved state records the request even when the
    // live node already agrees with it or has no work to do.
    if (nodeBase != nullptr)
        nodeBase->getNodeState().setProperty (bypassedId(), shouldBypass, nullptr);

    const auto node = _findNode (nodeId);

    // Compares with the live flag, not the property just written. That is how setConnectionsState
    // can pass a node its own stored value and still bring the live node into line.
    if (node == nullptr || node->isBypassed() == shouldBypass)
        return;

    // A node coming back is prepared here, while the audio thread still passes it by; the blocks
    // take it over at the switch below, between two blocks.
    const auto managesResources = preparedOnce.load() && nodeBase != nullptr;

    // Preparing can take long, so it happens before the callback lock is taken and does not hold
    // up audio blocks.
    if (managesResources && ! shouldBypass && ! nodeBase->isNodePrepared())
        prepareNode (nodeId);

    // From here to the end no block can run, so releasing the node, its bypass parameter and its
    // flags change together as far as the audio thread can tell.
    const juce::ScopedLock sl (getCallbackLock());

    // Releasing has to wait for the callback lock, because until the switch below the audio thread
    // may still be processing this node.
    if (managesResources && shouldBypass && nodeBase->isNodePrepared())
        releaseNode (nodeId);

    // A processor with its own bypass parameter gets the same value, 1 for bypassed and 0 for
    // active, and its listeners are told so that they follow.
    if (auto* bypassParameter = node->getProcessor()->getBypassParameter())
    {
        const auto value = shouldBypass ? 1.0f : 0.0f;
        bypassParameter->setValue (value);
        bypassParameter->sendValueChangedMessageToListeners (value);
    }

    if (nodeBase != nullptr)
    {
        nodeBase->bypassed = shouldBypass;
        nodeBase->resyncPending = ! shouldBypass; // an un-bypassed node follows the transport again
    }

    node->bypassed.exchange (shouldBypass);
}

bool ZRKAudioGraphManager::isNodeBypassed (int nodeId)
{
    const juce::ScopedLock edits (_editLock());
    auto* nodeBase = getNodeForId (nodeId);
    // Reads the stored property, not the live flag, so after a state has been restored it gives
    // the wanted value even before setNodeBypassed has applied it. A missing property means not
    // bypassed.
    return nodeBase != nullptr && static_cast<bool> (nodeBase->getNodeState().getProperty (bypassedId(), false));
}

void ZRKAudioGraphManager::prepareNode (int nodeId)
{
    ZRKAudioThread::assertNotAudioThread();
    const auto node = _findNode (nodeId);

    if (node == nullptr)
        return;

    const juce::ScopedLock sl (node->processorLock);

    // Makes a repeated call harmless: a prepared node is not prepared a second time.
    if (node->prepared)
        return;

    auto* processor = node->getProcessor();
    // The parent graph, precision, rate and block size are set first so that the processor can
    // rely on them inside prepareToPlay. The values are the graph's own, so the graph must have
    // been prepared before. The flag is set last, once the node is ready.
    node->setParentGraph (*this);
    processor->setProcessingPrecision (singlePrecision);
    processor->setRateAndBufferSizeDetails (getSampleRate(), getBlockSize());
    processor->prepareToPlay (getSampleRate(), getBlockSize());
    node->prepared = true;
}

void ZRKAudioGraphManager::releaseNode (int nodeId)
{
    const auto node = _findNode (nodeId);

    if (node == nullptr)
        return;

    const juce::ScopedLock sl (node->processorLock);

    if (! node->prepared)
        return;

    // Cleared before the resources go, the reverse of the order in prepareNode, so the flag never
    // claims readiness for a node being released.
    node->prepared = false;
    node->getProcessor()->releaseResources();
}

ZRKProcessorGroup* ZRKAudioGraphManager::getProcessorGroup (int index)
{
    // One comparison covers both ends of the range: a negative index such as -1 becomes the
    // largest size_t value and fails it. The manager keeps ownership of the group.
    return static_cast<size_t> (index) < processorGroups.size() ? processorGroups[static_cast<size_t> (index)].get() : nullptr;
}

ZRKProcessorGroupBank* ZRKAudioGraphManager::getProcessorGroupBank (int index)
{
    return static_cast<size_t> (index) < processorGroupBanks.size() ? processorGroupBanks[static_cast<size_t> (index)].get() : nullptr;
}

//==============================================================================
void ZRKAudioGraphManager::setRebuildsEnabled (bool enabled)
{
    const juce::ScopedLock edits (_editLock());
    // Calls must come in pairs, and pairs may nest. Starting from 0, two calls with false give -2,
    // the first true gives -1 and still holds rebuilds back, and the second gives 0 and lets one
    // through.
    rebuildSuspendCount += enabled ? 1 : -1;
    _rebuildOrPost();
}

void ZRKAudioGraphManager::triggerRebuild()
{
    // The audio thread only posts, so it never waits for an edit.
    if (! isMessageThread())
    {
        _rebuildOrPost();
        return;
    }

    // The message thread would build right here, so it first waits for an edit on another thread
    // to finish.
    const juce::ScopedLock edits (_editLock());
    _rebuildOrPost();
}

void ZRKAudioGraphManager::resetNodes()
{
    reset();
}

void ZRKAudioGraphManager::addGraphListener (GraphListener* listener)
{
    graphListeners.add (listener);
}

void ZRKAudioGraphManager::removeGraphListener (GraphListener* listener)
{
    graphListeners.remove (listener);
}

//==============================================================================
juce::ValueTree ZRKAudioGraphManager::getConnectionsState (juce::String name)
{
    const juce::ScopedLock edits (_editLock());
    const auto& names = ZRKVrexProgramConstants::get();
    // The name becomes the type of the tree, so it must be a valid, non-empty identifier.
    juce::ValueTree state { juce::Identifier (name) };

    for (const auto& connection : getConnections())
    {
        const auto sourceId = static_cast<int> (connection.source.nodeID.uid);
        const auto destinationId = static_cast<int> (connection.destination.nodeID.uid);

        // Nodes and channels are stored by name, not by number, and setConnectionsState turns the
        // names back into ids. The last argument of channelName tells an output channel (true)
        // from an input channel (false).
        juce::ValueTree child (names.connectionType);
        child.setProperty (names.sourceNodeProperty, ZRKGraphChannelNames::nodeName (sourceId), nullptr);
        child.setProperty (names.sourceChannelProperty, ZRKGraphChannelNames::channelName (sourceId, connection.source.channelIndex, true), nullptr);
        child.setProperty (names.destinationNodeProperty, ZRKGraphChannelNames::nodeName (destinationId), nullptr);
        child.setProperty (names.destinationChannelProperty, ZRKGraphChannelNames::channelName (destinationId, connection.destination.channelIndex, false), nullptr);
        state.appendChild (child, nullptr);
    }

    return state;
}

void ZRKAudioGraphManager::setConnectionsState (juce::ValueTree state)
{
    const juce::ScopedLock edits (_editLock());
    // Held back until the end, so the many removals and additions below cause one rebuild and no
    // half-restored graph is built. Each path out of this function must reach the matching call
    // with true.
    setRebuildsEnabled (false);

    std::vector<Connection> saved;
    juce::StringArray skipped;

    const auto& names = ZRKVrexProgramConstants::get();

    // The whole state is read and checked before the graph is touched, because what may be removed
    // depends on whether anything usable was found.
    for (const auto& child : state)
    {
        const auto sourceName = child.getProperty (names.sourceNodeProperty).toString();
        const auto destinationName = child.getProperty (names.destinationNodeProperty).toString();
        const auto sourceId = ZRKParameterDefinition::nodeIdForNodeName (sourceName);
        const auto destinationId = ZRKParameterDefinition::nodeIdForNodeName (destinationName);
        // An unknown node name gives an id of 0 or below; its channel is then set to -1 without a
        // lookup, and the test below rejects the entry.
        const auto sourceChannel = sourceId > 0 ? ZRKGraphChannelNames::channelIndex (sourceId, child.getProperty (names.sourceChannelProperty).toString(), true) : -1;
        const auto destinationChannel = destinationId > 0 ? ZRKGraphChannelNames::channelIndex (destinationId, child.getProperty (names.destinationChannelProperty).toString(), false) : -1;

        // A modulation input takes only a modulator's output.
        const auto feedsModulationInput = ZRKGraphChannelNames::isModulationInput (destinationId, destinationChannel);
        const auto fromModulator = ZRKGraphChannelNames::isModulatorNode (sourceId) && sourceChannel == 0;

        // One bad entry costs only itself. For example, a modulator's channel 1 feeding a
        // modulation input is skipped, while its channel 0 is accepted.
        if (child.getType() != names.connectionType || sourceChannel < 0 || destinationChannel < 0
            || (feedsModulationInput && ! fromModulator))
        {
            skipped.add (child.toXmlString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
            continue;
        }

        saved.push_back (_connection (sourceId, sourceChannel, destinationId, destinationChannel));
    }

    auto log = owner != nullptr ? owner->getLogStream() : ZRKLogStream (nullptr);

    for (const auto& child : skipped)
        log.beginEntry (ZRKLogger::warn).appendText ("Skipped a saved graph connection: ").appendString (child).flush();

    // A state without a single usable connection would leave the plug-in silent: the fixed
    // audio and MIDI paths stay, only the modulation connections go.
    const auto keepFixedPaths = saved.empty();

    if (keepFixedPaths)
        log.beginEntry (ZRKLogger::warn).appendText ("No valid connection tree in the saved state; the audio and MIDI paths are kept.").flush();

    // With at least one usable entry everything goes, and the saved list is the new graph. With
    // none, only connections ending in a modulation input are removed.
    for (const auto& connection : getConnections())
        if (! keepFixedPaths || ZRKGraphChannelNames::isModulationInput (static_cast<int> (connection.destination.nodeID.uid), connection.destination.channelIndex))
            _removeOne (connection);

    for (const auto& connection : saved)
    {
        const auto sourceId = static_cast<int> (connection.source.nodeID.uid);
        const auto destinationId = static_cast<int> (connection.destination.nodeID.uid);

        // A saved connection that would close a loop (a modulator modulating, through others, its
        // own rate or depth) would feed the render sequence a cycle: it is left out.
        if (hasPathBetween (destinationId, sourceId))
        {
            log.beginEntry (ZRKLogger::warn).appendText ("Skipped a saved graph connection that closes a loop: ")
                .appendString (ZRKGraphChannelNames::nodeName (sourceId)).appendText (" to ")
                .appendString (ZRKGraphChannelNames::nodeName (destinationId)).flush();
            continue;
        }

        // Each channel was saved as its own entry, so no stereo pair is asked for; that would add
        // the neighbouring channel as well.
        addConnection (sourceId, connection.source.channelIndex, destinationId, connection.destination.channelIndex, false);
    }

    // Gives each node its stored bypass value again, so live flags and resources catch up with a
    // property that changed without going through setNodeBypassed.
    for (auto* node : getNodes())
        setNodeBypassed (node->getNodeId(), isNodeBypassed (node->getNodeId()));

    // Ends the hold taken at the top. Unless an outer caller still holds rebuilds back, this
    // builds now on the message thread or posts the rebuild from another one.
    setRebuildsEnabled (true);
}
