/*
 * Turns nodes and connections into a flat render sequence and performs it block by block. Edits to
 * either end in _topologyChanged, which, once the graph is prepared and rebuilds are not held,
 * runs buildRenderingSequence at once on the message thread or posts it from elsewhere. A new
 * sequence is built beside the old one and swapped in under the callback lock, which processBlock
 * also holds while performing. A rebuild raises the prepared flag and _unprepare drops it; while
 * it is down, blocks come out silent.
 */
#include "graph/AudioProcessorGraph.h"

#include <algorithm>

#include "core/ZRKAudioThread.h"
#include "graph/SequenceBuilder.h"

namespace HalvornAudio
{
    namespace
    {
        bool isMessageThread()
        {
            // False as well when no message manager exists; asking does not create one.
            return juce::MessageManager::existsAndIsCurrentThread();
        }
    }

    AudioProcessorGraph::AudioProcessorGraph() = default;

    AudioProcessorGraph::~AudioProcessorGraph()
    {
        // A queued rebuild must not call back into a graph that is being taken apart, and the
        // sequence goes before the nodes it was built from.
        cancelPendingUpdate();
        _clearRenderingSequence();
        clear();
    }

    //==============================================================================
    AudioProcessorGraph::Node::Ptr AudioProcessorGraph::addNode (std::unique_ptr<juce::AudioProcessor> processor, NodeID id)
    {
        if (processor == nullptr || processor.get() == this)
        {
            processor.release(); // never delete the graph itself
            return {};
        }

        // Automatic ids continue from lastNodeID, which an accepted higher explicit id raises:
        // after a node added as 7, a request with 0 gets 8.
        if (id.uid == 0)
            id = NodeID (++lastNodeID.uid);

        const auto holds = [this] (auto&& predicate) { return std::any_of (nodes.begin(), nodes.end(), predicate); };

        if (holds ([&processor] (const Node::Ptr& node) { return node->getProcessor() == processor.get(); }))
        {
            processor.release(); // its node owns it: deleting it here would leave that node dangling
            return {};
        }

        // The unique_ptr still owns the processor here, so this refusal deletes it, whereas the
        // two above let go of it first.
        if (holds ([id] (const Node::Ptr& node) { return node->nodeID == id; }) || id.uid >= firstReservedNodeId)
            return {};

        if (lastNodeID < id)
            lastNodeID = id;

        processor->setPlayHead (getPlayHead());
        Node::Ptr node (new Node (id, std::move (processor)));

        {
            const juce::ScopedLock sl (getCallbackLock());
            nodes.push_back (node);
        }

        // An I/O processor takes its channel counts from the graph at this point. canConnect
        // checks those counts, so the node can be wired up even before the first prepareToPlay.
        node->setParentGraph (*this);
        _topologyChanged();
        return node;
    }

    AudioProcessorGraph::Node::Ptr AudioProcessorGraph::getNodeForId (NodeID id) const
    {
        if (id.uid >= 1 && id.uid <= nodes.size())
            return nodes[id.uid - 1];

        return {};
    }

    void AudioProcessorGraph::clear()
    {
        const juce::ScopedLock sl (getCallbackLock());

        if (nodes.empty())
            return;

        connections.clear();
        connections.shrink_to_fit();

        while (! nodes.empty())
            nodes.pop_back();

        nodes.shrink_to_fit();
        _topologyChanged();
    }

    //==============================================================================
    bool AudioProcessorGraph::canConnect (const Connection& c) const
    {
        const auto source = getNodeForId (c.source.nodeID);
        const auto destination = getNodeForId (c.destination.nodeID);

        if (source == nullptr || destination == nullptr)
            return false;

        if (c.source.isMIDI() != c.destination.isMIDI())
            return false;

        if (source == destination)
            return false;

        if (c.source.channelIndex < 0 || c.destination.channelIndex < 0)
            return false;

        const auto* sourceProcessor = source->getProcessor();
        const auto* destinationProcessor = destination->getProcessor();

        // An audio channel must lie below the processor's count, so two outputs allow channels 0
        // and 1. A MIDI end is judged by what the processor can produce or accept instead, because
        // its index of 0x1000 is a marker and not a position.
        if (c.source.isMIDI() ? ! sourceProcessor->producesMidi()
                              : c.source.channelIndex >= sourceProcessor->getTotalNumOutputChannels())
            return false;

        if (c.destination.isMIDI() ? ! destinationProcessor->acceptsMidi()
                                   : c.destination.channelIndex >= destinationProcessor->getTotalNumInputChannels())
            return false;

        return ! isConnected (c);
    }

    bool AudioProcessorGraph::addConnection (const Connection& c)
    {
        if (! canConnect (c))
            return false;

        const auto source = getNodeForId (c.source.nodeID);
        const auto destination = getNodeForId (c.destination.nodeID);

        // Each link holds the far node, the far channel and then the node's own channel, so the
        // two ends store the channels in opposite order. Both links and the entry in connections
        // must change together: isConnected searches only the source's outputs, the sequence
        // builder is given only the nodes, and getConnections reads only the list.
        source->outputs.push_back ({ destination.get(), c.destination.channelIndex, c.source.channelIndex });
        destination->inputs.push_back ({ source.get(), c.source.channelIndex, c.destination.channelIndex });
        connections.push_back (c);
        _topologyChanged();
        return true;
    }

    void AudioProcessorGraph::removeConnection (const Connection& c)
    {
        if (! isConnected (c))
            return;

        const auto source = getNodeForId (c.source.nodeID);
        const auto destination = getNodeForId (c.destination.nodeID);
        // These must match field for field what addConnection stored, since the erase below
        // compares whole links.
        const Node::Link outputLink { destination.get(), c.destination.channelIndex, c.source.channelIndex };
        const Node::Link inputLink { source.get(), c.source.channelIndex, c.destination.channelIndex };

        source->outputs.erase (std::remove (source->outputs.begin(), source->outputs.end(), outputLink), source->outputs.end());
        destination->inputs.erase (std::remove (destination->inputs.begin(), destination->inputs.end(), inputLink), destination->inputs.end());

        const auto found = std::find (connections.begin(), connections.end(), c);

        if (found != connections.end())
            connections.erase (found);

        _topologyChanged();
    }

    bool AudioProcessorGraph::isConnected (const Connection& c) const
    {
        const auto source = getNodeForId (c.source.nodeID);
        const auto destination = getNodeForId (c.destination.nodeID);

        if (source == nullptr || destination == nullptr)
            return false;

        const Node::Link link { destination.get(), c.destination.channelIndex, c.source.channelIndex };
        return std::find (source->outputs.begin(), source->outputs.end(), link) != source->outputs.end();
    }

    std::vector<AudioProcessorGraph::Connection> AudioProcessorGraph::getConnections() const
    {
        auto snapshot = connections;
        std::sort (snapshot.begin(), snapshot.end());
        // std::unique drops only neighbouring duplicates, so it relies on the sort before it.
        snapshot.erase (std::unique (snapshot.begin(), snapshot.end()), snapshot.end());
        return snapshot;
    }

    //==============================================================================
    void AudioProcessorGraph::_topologyChanged()
    {
        // Nothing is posted in either case. Before preparation that loses nothing, because
        // prepareToPlay builds from the nodes as they stand by then.
        if (rebuildSuspendCount.load() != 0 || ! prepared.load())
            return;

        if (isMessageThread())
            buildRenderingSequence();
        else
            postRebuild();
    }

    void AudioProcessorGraph::postRebuild()
    {
        // The flag goes up before the trigger; otherwise the message thread could run
        // handleAsyncUpdate first, find it false and skip the rebuild.
        rebuildPosted = true;
        triggerAsyncUpdate();
    }

    void AudioProcessorGraph::handleAsyncUpdate()
    {
        if (rebuildPosted.load())
            buildRenderingSequence();
    }

    void AudioProcessorGraph::buildRenderingSequence()
    {
        ZRKAudioThread::assertNotAudioThread(); // it prepares nodes and allocates the sequence
        // Returns before the posted flag is cleared, so a posted rebuild that meets a hold still
        // counts as pending.
        if (rebuildSuspendCount.load() != 0)
            return;

        // Counted as running before the posted flag is cleared, so that a block asking whether a
        // rebuild is pending always finds one of the two. The flag is cleared before the nodes and
        // connections are read: an edit posted from here on is served by a later rebuild, one
        // posted before by this one.
        ++rebuildsRunning;
        rebuildPosted = false;

        const auto sampleRate = getSampleRate();
        const auto graphBlockSize = getBlockSize();

        for (const auto& node : nodes)
        {
            if (node->isBypassed())
                continue;

            const juce::ScopedLock sl (node->processorLock);

            // Nodes that are already prepared keep their running state: adding a third node to two
            // prepared ones calls prepareToPlay on the third alone.
            if (! node->prepared)
            {
                auto* processor = node->getProcessor();
                node->setParentGraph (*this);
                processor->setProcessingPrecision (singlePrecision);
                processor->setRateAndBufferSizeDetails (sampleRate, graphBlockSize);
                processor->prepareToPlay (sampleRate, graphBlockSize);
                node->prepared = true;
            }
        }

        auto newSequence = std::make_unique<GraphRenderSequence>();
        const SequenceBuilder builder (*newSequence, nodes);
        setLatencySamples (builder.getTotalLatency());
        // The wider side sets the channel count, so 2 inputs and 6 outputs give 6. All of this
        // allocation happens without the callback lock, and the old sequence can go on playing
        // meanwhile.
        newSequence->prepareBuffers (graphBlockSize, juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels()));

        {
            // The lock covers just the swap, so a block sees either the whole old sequence or the
            // whole new one. Afterwards newSequence holds the old one.
            const juce::ScopedLock sl (getCallbackLock());
            std::swap (renderSequence, newSequence);
            prepared = true;
        }

        --rebuildsRunning;

        // Bypassed nodes are released only after the swap, because until then the old sequence
        // could still be calling them.
        for (const auto& node : nodes)
        {
            if (! node->isBypassed())
                continue;

            const juce::ScopedLock sl (node->processorLock);

            if (node->prepared)
            {
                node->prepared = false;
                node->getProcessor()->releaseResources();
            }
        }

        latencyChanged = true;
        renderingSequenceRebuilt();
        rebuildRequested = false;
    } // the old sequence goes here, outside the callback lock

    //==============================================================================
    void AudioProcessorGraph::prepareToPlay (double sampleRate, int maximumBlockSize)
    {
        {
            const juce::ScopedLock sl (getCallbackLock());
            setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);

            const PrepareSettings settings { getProcessingPrecision(), sampleRate, maximumBlockSize, true };

            if (! (settings == prepareSettings))
            {
                // Must come before the assignment, since _unprepare clears the valid flag that the
                // new settings carry. That cleared flag also makes the first prepareToPlay after
                // releaseResources count as a change, even with the same rate and block size.
                _unprepare();
                prepareSettings = settings;
            }
        }

        _clearRenderingSequence();
        buildRenderingSequence();
    }

    void AudioProcessorGraph::_unprepare()
    {
        const juce::ScopedLock sl (getCallbackLock());
        prepareSettings.valid = false;
        prepared = false;

        for (const auto& node : nodes)
        {
            // The callback lock is taken first and the node's lock inside it; taking them the
            // other way round elsewhere could deadlock.
            const juce::ScopedLock nodeLock (node->processorLock);

            if (node->prepared)
            {
                node->prepared = false;
                node->getProcessor()->releaseResources();
            }
        }
    }

    void AudioProcessorGraph::_clearRenderingSequence()
    {
        // Declared outside the locked scope so that the old sequence is destroyed after the lock
        // is released and does not hold up a block.
        std::unique_ptr<GraphRenderSequence> oldSequence;

        {
            const juce::ScopedLock sl (getCallbackLock());
            std::swap (oldSequence, renderSequence);
        }
    }

    void AudioProcessorGraph::releaseResources()
    {
        const juce::ScopedLock sl (getCallbackLock());
        cancelPendingUpdate();
        _unprepare();

        // The sequence object stays but loses its buffers; with prepared now false, processBlock
        // will not perform it until a rebuild has replaced it.
        if (renderSequence != nullptr)
            renderSequence->releaseBuffers();
    }

    void AudioProcessorGraph::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
    {
        if (! prepared.load() && (isMessageThread() || isNonRealtime()))
            buildRenderingSequence();

        // The wait happens before the callback lock is taken, because the rebuild it waits for
        // needs that lock to install its sequence.
        if (isNonRealtime() && ! _waitUntilPrepared())
        {
            const juce::ScopedLock sl (getCallbackLock());
            buffer.clear();
            midiMessages.clear();
            return;
        }

        const juce::ScopedLock sl (getCallbackLock());

        if (prepared.load())
        {
            if (renderSequence != nullptr)
                renderSequence->perform (buffer, midiMessages, getPlayHead());
        }
        else
        {
            buffer.clear();
            midiMessages.clear();
        }
    }

    bool AudioProcessorGraph::_waitUntilPrepared() const
    {
        // A fixed deadline bounds the whole wait, however long the single sleeps turn out to be.
        const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + maximumRebuildWaitMs;

        while (! prepared.load())
        {
            // Rebuilds held by this very thread cannot be released while it waits here.
            if (rebuildSuspendCount.load() != 0 && isMessageThread())
                return false;

            if (juce::Time::getMillisecondCounterHiRes() >= giveUpAt)
                return false;

            juce::Thread::sleep (1);
        }

        return true;
    }

    void AudioProcessorGraph::reset()
    {
        const juce::ScopedLock sl (getCallbackLock());

        for (const auto& node : nodes)
            node->getProcessor()->reset();
    }

    void AudioProcessorGraph::setNonRealtime (bool isNonRealtime) noexcept
    {
        const juce::ScopedLock sl (getCallbackLock());
        juce::AudioProcessor::setNonRealtime (isNonRealtime);

        for (const auto& node : nodes)
            node->getProcessor()->setNonRealtime (isNonRealtime);
    }
}
