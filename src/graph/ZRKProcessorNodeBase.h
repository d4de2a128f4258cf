#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "core/ZRKProcessorAccess.h"
#include "graph/ZRKNodeConnectionRecord.h"
#include "graph/ZRKNodeHandler_Parameters.h"
#include "graph/ZRKNodeHandler_VoicedMods.h"
#include "graph/ZRKOutputHistoryRing.h"
#include "graph/ZRKProcessorNodeDeepBase.h"
#include "graph/ZRKRowReader.h"

class ZRKParameter;

/**
    The base of every product node of the graph (the signal-path nodes and the modulators): its
    id and type, its state tree, its parameter rows and voiced-modulation outputs, a record of the
    graph connections at each of its channels, and beginBlock, the housekeeping that turns the
    requests of the processor, the graph manager and the framework into calls of the node's own
    operations at the start of its next block.

    A product node's processBlock holds the node's callback lock and calls beginBlock first; it
    returns at once when beginBlock answers false.
*/
class ZRKProcessorNodeBase : public ZRKProcessorNodeDeepBase,
                             public ZRKProcessorAccess
{
public:
    /** The value publishedOutput takes at the start of every refresh pass: no modulator gives it. */
    static constexpr float publishedOutputResetValue = -2342351273984.0f;

    /** The tempo a node works with when the host has never reported one. */
    static constexpr float defaultBpm = 120.0f;

    ZRKProcessorNodeBase (int nodeId, int nodeType, BusesProperties buses, ZRKProcessorInterface* processorInterface);
    ~ZRKProcessorNodeBase() override;

    //==============================================================================
    /** Prepares the parameter rows and sizes the output history rings to the rate. */
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    /**
        A bypassed node gives its resources back: off the audio thread it is released through the
        graph manager when prepared (on the audio thread the manager's bypass has released it).
    */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using ZRKProcessorNodeDeepBase::processBlockBypassed;

    /** Asks for a re-synchronisation to the transport at the next block. */
    void reset() override;

    //==============================================================================
    /** Copies settings held in members into the node state before it is saved; most nodes keep none. */
    virtual void writeNodeState() {}

    /** Runs right before a saved state is applied to the node. */
    virtual void beforeStateLoad() {}

    /** Takes the node's settings from its state tree after the tree was replaced; by default only the rows' value types. */
    virtual void readNodeState (bool /*restoringHostState*/) { restoreParameterValueTypes(); }

    /** true asks for a refresh pass, false for transportStopped, at the next block. */
    virtual void transportStateChanged (bool isPlaying);

    /** Clears processing state after a refresh read; modulators publish their present output here. */
    virtual void resetProcessingState() = 0;

    /** The host stopped, or a refresh pass asks time-based nodes to follow the transport. */
    virtual void transportStopped() {}
    virtual void syncToTransport (bool /*positionJumped*/) {}

    /** Takes the node's parameter values from one source: each reads every row through readRows. */
    void readParametersFromSources();
    void readParametersForBlock (juce::AudioBuffer<float>& buffer);
    void readParametersForVoice (int voice);
    void readParametersForVoiceNoteLevel (int voice);

    /** Stores the values of the rows the node keeps, each taken with `read (row)`. */
    virtual void readRows (const ZRKRowReader& read) = 0;

    /** Writes the node's default settings into its state. */
    virtual void initialiseNodeState() {}

    /**
        Returns the node's state to a new node's: the tree emptied, named after the default
        sub-preset, initialised and read back. No block of this node runs meanwhile.
    */
    void resetNodeState();

    /** The node's display name; "ERROR" outside the product's node ids. */
    virtual juce::String getDisplayName();

    /** Runs at the start of every block. */
    virtual void refreshHook() {}

    //==============================================================================
    /**
        The start of every block: prepares an unprepared node, then serves the pending requests in
        a fixed order. On the audio thread an unprepared node is not prepared but silenced, with a
        rebuild requested that prepares it: false then, and the block must do nothing more.
    */
    bool beginBlock (juce::AudioBuffer<float>& buffer) noexcept;

    /** Host tempo (asked once per block; else the last known; else 120) times the session's tempo scalar. */
    float getEffectiveBpm() noexcept;

    /** Removes the parameter's modulations, optionally restores its default mapping, then its default value. */
    void resetParameterToDefault (ZRKParameter& parameter, bool resetMapping);

    /** Keeps exactly one output history ring; it is sized at the next prepare. */
    void ensureSingleModulationOutput();

    /** Resets the voiced-modulation outputs and marks the node prepared: the last step of every prepare. */
    void resetVoices();

    /**
        Replaces the node state by a saved one. A preset load keeps the live values of the node's
        locked properties and the selected mappings of its locked parameters; a host restore
        applies everything. The caller's tree is left as it is.
    */
    void applyPresetState (juce::ValueTree state, bool restoringHostState);

    /** Selects, for every row with several mappings, the mapping the node state stores (the default when absent). */
    void restoreParameterValueTypes();

    /** Adds or removes one end at a channel's record; a channel the node does not have is ignored. */
    void updateConnectionList (bool outputSide, bool remove, int channel, HalvornAudio::GraphNodeAndChannel otherEnd);

    //==============================================================================
    int getNodeId() const noexcept { return nodeId; }
    int getNodeType() const noexcept { return nodeType; }
    int getProcessorGroupIndex() const noexcept { return processorGroupIndex; }
    juce::ValueTree& getNodeState() noexcept { return nodeState; }
    ZRKNodeHandler_Parameters& getParameterHandler() noexcept { return *parameterHandler; }
    ZRKNodeHandler_VoicedMods& getVoicedMods() noexcept { return *voicedMods; }
    bool isNodePrepared() const noexcept { return prepared.load(); }
    bool isNodeBypassed() const noexcept { return bypassed.load(); }
    const std::vector<std::unique_ptr<ZRKOutputHistoryRing>>& getOutputHistories() const noexcept { return outputHistories; }

    /** The connection record of an input or output channel; null outside the node's channels. */
    const ZRKNodeConnectionRecord* getConnectionRecord (bool outputSide, int channel) const noexcept;

    //==============================================================================
    /** Requests served by the next beginBlock; set by the processor, the graph manager and the framework. */
    std::atomic<bool> refreshPending { true };
    std::atomic<bool> transportStopPending { false };
    std::atomic<bool> resetPending { false };
    std::atomic<bool> resyncPending { false };
    std::atomic<bool> tempoScalarChanged { false };

    /** Mirror of the node's bypass, written by the graph manager. */
    std::atomic<bool> bypassed { false };

    /** The node's output value as of its last refresh pass; other nodes' refresh reads take it. */
    std::atomic<float> publishedOutput { publishedOutputResetValue };

protected:
    std::vector<std::unique_ptr<ZRKOutputHistoryRing>> outputHistories;

    /** The host's timeline position as the nodes that follow it cache it: this block's and the previous one's. */
    std::optional<juce::int64> lastBlockSamplePosition, blockSamplePosition;

private:
    std::vector<ZRKNodeConnectionRecord> inputConnections;
    std::vector<ZRKNodeConnectionRecord> outputConnections;
    std::unique_ptr<ZRKNodeHandler_Parameters> parameterHandler;
    std::unique_ptr<ZRKNodeHandler_VoicedMods> voicedMods;
    std::atomic<bool> prepared { false };
    const int nodeId;
    const int nodeType;
    juce::ValueTree nodeState;
    const int processorGroupIndex = 0;

    std::optional<float> lastBlockBpm, blockBpm;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessorNodeBase)
};
