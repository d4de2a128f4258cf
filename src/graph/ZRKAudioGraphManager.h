#pragma once

#include <memory>
#include <vector>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "core/ZRKSafeListenerList.h"
#include "graph/AudioProcessorGraph.h"
#include "graph/ZRKProcessorGroup.h"

class ZRKProcessorNodeBase;

/**
    The product's node graph: the processing graph extended by what the plug-in uses to reach
    nodes, connect and disconnect channels, bypass nodes, hold back rebuilds, save and restore the
    connections and hear about rebuilds. The processor drives it as an audio processor.

    Every edit of the graph (connections, bypass, held and triggered rebuilds, restores) is
    serialised by one lock that the audio thread never takes, so a preset restored on the host's
    thread and an edit from the editor cannot interleave.
*/
class ZRKAudioGraphManager : public HalvornAudio::AudioProcessorGraph,
                             public ZRKAudioGraphManagerInterface,
                             public ZRKProcessorAccess
{
public:
    explicit ZRKAudioGraphManager (ZRKProcessorInterface* processorInterface);
    ~ZRKAudioGraphManager() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void renderingSequenceRebuilt() override;
    void handleAsyncUpdate() override;

    /** Calls a function with every node base, in node-list order; allocates nothing (audio thread). */
    template <typename Function>
    void forEachNodeBase (Function&& function) const
    {
        for (const auto& node : AudioProcessorGraph::getNodes())
            if (auto* nodeBase = _asNodeBase (*node))
                function (*nodeBase);
    }

    //==============================================================================
    ZRKProcessorNodeBase* getNodeForId (int nodeId) override;
    juce::ValueTree& getNodeState (int nodeId) override;
    float getParameterModulationSum (int nodeId, int indexInNode) override;
    float getEffectiveSlotAmount (int nodeId, int indexInNode, int slot) override;
    juce::String getNodeDisplayName (int nodeId) override;
    void resetParameterToDefault (ZRKParameter& parameter, bool resetMapping) override;
    juce::Array<ZRKProcessorNodeBase*> getNodes() override;
    void addConnection (int sourceId, int sourceChannel, int destinationId, int destinationChannel, bool stereoPair) override;
    void removeConnection (int sourceId, int sourceChannel, int destinationId, int destinationChannel, bool stereoPair) override;
    bool isConnected (int sourceId, int sourceChannel, int destinationId, int destinationChannel) override;
    bool isNodeConnectedTo (int sourceId, int destinationId) override;
    bool hasPathBetween (int sourceId, int destinationId) override;
    bool isInputChannelConnected (int nodeId, int channel) override;
    void disconnectInputChannel (int nodeId, int channel) override;
    int getSourceNodeIdForInput (int nodeId, int channel) override;
    void setNodeBypassed (int nodeId, bool bypassed) override;
    bool isNodeBypassed (int nodeId) override;
    ZRKProcessorGroup* getProcessorGroup (int index) override;
    ZRKProcessorGroupBank* getProcessorGroupBank (int index) override;
    juce::ValueTree getConnectionsState (juce::String name) override;
    void setConnectionsState (juce::ValueTree state) override;
    void setRebuildsEnabled (bool enabled) override;
    void resetNodes() override;
    void prepareNode (int nodeId) override;
    void releaseNode (int nodeId) override;
    bool hasBeenPrepared() override { return preparedOnce.load(); }
    void triggerRebuild() override;
    bool requestRebuild() override { return rebuildRequested.exchange (true); }
    bool isRebuildRequested() override { return rebuildRequested.load(); }
    void addGraphListener (GraphListener* listener) override;
    void removeGraphListener (GraphListener* listener) override;

    /**
        For a thread without a deadline (the message thread, or a host's offline render), so that
        its next block plays the graph as the last edit or restored state left it: runs a rebuild
        posted from another thread now, on this one, or waits for the one another thread is
        running, both bounded by maximumRebuildWaitMs; past it the block plays what is in place.
    */
    void runPendingRebuild();

    /** Rebuilds completed since construction. */
    int getNumRebuilds() const noexcept { return numRebuilds.load(); }

    using HalvornAudio::AudioProcessorGraph::addConnection;
    using HalvornAudio::AudioProcessorGraph::removeConnection;
    using HalvornAudio::AudioProcessorGraph::isConnected;

private:
    /** The edit lock, for a caller that is not the audio thread (asserted in debug builds). */
    const juce::CriticalSection& _editLock() const noexcept;

    static ZRKProcessorNodeBase* _asNodeBase (const Node& node) noexcept;
    static Connection _connection (int sourceId, int sourceChannel, int destinationId, int destinationChannel) noexcept;

    /** The node of an id; null for ids of 0 or below and for ids the graph does not hold. */
    Node::Ptr _findNode (int nodeId) const;

    void _removeOne (const Connection& connection);
    void _tellNodeBases (const Connection& connection, bool remove);
    void _rebuildOrPost();
    void _runPostedRebuild();
    void _removeEveryConnection (bool keepFixedPaths);
    bool _addSavedConnection (const juce::ValueTree& child);

    ZRKLifecycleMark lifecycle { "ZRKAudioGraphManager" };
    std::vector<std::unique_ptr<ZRKProcessorGroup>> processorGroups;
    std::vector<std::unique_ptr<ZRKProcessorGroupBank>> processorGroupBanks;
    ZRKSafeListenerList<GraphListener> graphListeners;
    std::atomic<bool> preparedOnce { false };
    std::atomic<int> numRebuilds { 0 };

    /** Serialises graph edits between the message thread and a thread that restores a preset. */
    juce::CriticalSection editLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKAudioGraphManager)
};
