#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "graph/GraphConnection.h"
#include "graph/GraphNode.h"
#include "graph/GraphRenderSequence.h"

namespace HalvornAudio
{
    /**
        The plug-in's processing graph: an audio processor that owns a set of nodes, each wrapping one
        processor, and the audio and MIDI connections between their channels. It turns them into a
        flat render sequence off the audio thread and performs that sequence once per block, with the
        paths of different latency aligned. Single precision only.

        Edits happen on the message thread; a rebuild runs at once there and is posted from anywhere
        else. Any rebuild serves a posted one, so a posted rebuild that finds itself served already
        does nothing. The graph manager can hold rebuilds off while it makes many changes.
    */
    class AudioProcessorGraph : public juce::AudioProcessor,
                                public juce::AsyncUpdater
    {
    public:
        using NodeID = GraphNodeID;
        using NodeAndChannel = GraphNodeAndChannel;
        using Connection = GraphConnection;
        using Node = GraphNode;

        class AudioGraphIOProcessor;

        /** The channel index that stands for a node's MIDI stream. */
        static constexpr int midiChannelIndex = GraphNodeAndChannel::midiChannelIndex;

        /** The settings of the last prepareToPlay. */
        struct PrepareSettings
        {
            ProcessingPrecision precision = singlePrecision;
            double sampleRate = 0.0;
            int blockSize = 0;
            bool valid = false;

            bool operator== (const PrepareSettings& other) const noexcept
            {
                return precision == other.precision && sampleRate == other.sampleRate
                    && blockSize == other.blockSize && valid == other.valid;
            }
        };

        /** Longest time a non-realtime block waits for a held rebuild before it renders silence. */
        static constexpr int maximumRebuildWaitMs = 1000;

        AudioProcessorGraph();
        ~AudioProcessorGraph() override;

        //==============================================================================
        /**
            Adds a processor under the given id (0: the next free one). Fails with a null result, and
            deletes the processor, for a null processor, the graph itself, a processor already in the
            graph, an id in use or an id from the range the render sequence keeps for itself.
        */
        Node::Ptr addNode (std::unique_ptr<juce::AudioProcessor> processor, NodeID id = {});

        /** The node at position id (counting from 1) in the order nodes were added; null outside that range. */
        Node::Ptr getNodeForId (NodeID id) const;

        /** Every node in the order it was added. */
        const std::vector<Node::Ptr>& getNodes() const noexcept { return nodes; }

        /** Removes every connection and every node. */
        void clear();

        /** Whether addConnection would accept the connection. */
        bool canConnect (const Connection& connection) const;

        /** Adds a legal connection and rebuilds (when prepared); false, and no change, for an illegal one. */
        bool addConnection (const Connection& connection);

        /** Removes a connection that is there; anything else changes nothing. */
        void removeConnection (const Connection& connection);

        bool isConnected (const Connection& connection) const;

        /** The connections sorted by source node, destination node, source channel, destination channel. */
        std::vector<Connection> getConnections() const;

        /** Whether a sequence built for the current settings is installed. */
        bool isPrepared() const noexcept { return prepared.load(); }

        /** Called after every rebuild (on the thread that ran it); the graph's own version does nothing. */
        virtual void renderingSequenceRebuilt() {}

        /** Set by the graph manager when a node asks for a rebuild; every rebuild clears it. */
        std::atomic<bool> rebuildRequested { false };

        /** Set by every rebuild; the processor clears it once it has taken the new latency. */
        std::atomic<bool> latencyChanged { false };

        //==============================================================================
        const juce::String getName() const override { return "Audio Graph"; }
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return true; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 0; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}

        void prepareToPlay (double sampleRate, int maximumBlockSize) override;
        void releaseResources() override;
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
        using juce::AudioProcessor::processBlock;
        void reset() override;
        void setNonRealtime (bool isNonRealtime) noexcept override;

        /** Runs a posted rebuild, unless another rebuild has served it since it was posted. */
        void handleAsyncUpdate() override;

        /** Whether a rebuild was posted that no rebuild has served yet. */
        bool isRebuildPosted() const noexcept { return rebuildPosted.load(); }

        /** Whether a posted rebuild waits or a rebuild is under way: its sequence is not in place yet. */
        bool isRebuildPending() const noexcept { return rebuildPosted.load() || rebuildsRunning.load() != 0; }

    protected:
        /** Builds, prepares and installs a new render sequence, unless rebuilds are held. */
        void buildRenderingSequence();

        /** Posts a rebuild to the message thread. */
        void postRebuild();

        /** While above 0 nothing rebuilds; the graph manager raises and lowers it, the graph never does. */
        std::atomic<int> rebuildSuspendCount { 0 };

    private:
        /** Ids from here up name the render sequence's own slots and cannot be node ids. */
        static constexpr juce::uint32 firstReservedNodeId = 0x7ffffffd;

        void _topologyChanged();
        void _unprepare();
        void _clearRenderingSequence();
        bool _waitUntilPrepared() const;

        std::vector<Connection> connections;
        std::vector<Node::Ptr> nodes;
        NodeID lastNodeID;
        std::unique_ptr<GraphRenderSequence> renderSequence;
        PrepareSettings prepareSettings;
        std::atomic<bool> prepared { false };
        std::atomic<bool> rebuildPosted { false };
        std::atomic<int> rebuildsRunning { 0 };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorGraph)
    };
}
