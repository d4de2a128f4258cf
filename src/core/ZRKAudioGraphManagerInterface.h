#pragma once

#include <juce_data_structures/juce_data_structures.h>

class ZRKParameter;
class ZRKProcessorNodeBase;
struct ZRKProcessorGroup;
struct ZRKProcessorGroupBank;

/**
    What nodes, views and managers use of the product's node graph: nodes by id, connections,
    bypass, held rebuilds, the saved connection state and rebuild notifications.

    Node ids are the product's node ids; a lookup takes entry id - 1 of the graph's node list, so
    ids of 0 or below, or beyond the node count, find nothing. Channel 4096 is a node's MIDI
    stream. Connection edits answer nothing: callers that need to know ask isConnected.
*/
class ZRKAudioGraphManagerInterface
{
public:
    /** Hears, on the message thread, that the render sequence was rebuilt. */
    class GraphListener
    {
    public:
        virtual ~GraphListener() = default;
        virtual void graphRebuilt() = 0;
    };

    virtual ~ZRKAudioGraphManagerInterface() = default;

    /** The node base at an id; null for no node or an input/output node. Safe on the audio thread. */
    virtual ZRKProcessorNodeBase* getNodeForId (int nodeId) = 0;

    /** The state tree of the node at an id; the node must exist. */
    virtual juce::ValueTree& getNodeState (int nodeId) = 0;

    /** The modulation summed onto one parameter row of the node at an id; 0 for no node. Safe on the audio thread. */
    virtual float getParameterModulationSum (int nodeId, int indexInNode) = 0;

    /**
        The live depth of one modulator slot on one parameter row, as the node's last refresh
        recorded it (the amount plus its depth modulator's share, doubled for a bipolar
        connection); 0 for no node. Safe on any thread: the value is an atomic.
    */
    virtual float getEffectiveSlotAmount (int nodeId, int indexInNode, int slot) = 0;

    /** The name the editor shows for the node at an id (a macro answers its own name); the table's name without a node. */
    virtual juce::String getNodeDisplayName (int nodeId) = 0;

    /**
        Returns a parameter to its default through the node that owns it: its modulations go,
        optionally its default mapping is restored, then its default value is set and the host told.
    */
    virtual void resetParameterToDefault (ZRKParameter& parameter, bool resetMapping) = 0;

    /** Every node base, in node-list order. */
    virtual juce::Array<ZRKProcessorNodeBase*> getNodes() = 0;

    /** Connects one channel, and with stereoPair also the next pair; a refused connection changes nothing. */
    virtual void addConnection (int sourceId, int sourceChannel, int destinationId, int destinationChannel, bool stereoPair) = 0;

    /** Removes the connection (and with stereoPair the next pair) when it exists. */
    virtual void removeConnection (int sourceId, int sourceChannel, int destinationId, int destinationChannel, bool stereoPair) = 0;

    virtual bool isConnected (int sourceId, int sourceChannel, int destinationId, int destinationChannel) = 0;

    /** Whether any channel of the source, MIDI included, feeds the destination. */
    virtual bool isNodeConnectedTo (int sourceId, int destinationId) = 0;

    /**
        Whether a chain of connections leads from the source node to the destination node (a node
        reaches itself). A new connection from b to a closes a loop exactly when a reaches b.
    */
    virtual bool hasPathBetween (int sourceId, int destinationId) = 0;

    /** The connected flag of a node base's input channel. */
    virtual bool isInputChannelConnected (int nodeId, int channel) = 0;

    /** Removes every connection into one input channel. */
    virtual void disconnectInputChannel (int nodeId, int channel) = 0;

    /** The lowest source node id feeding an input channel, or -1. */
    virtual int getSourceNodeIdForInput (int nodeId, int channel) = 0;

    /** Stores the bypass in the node's state and applies it; prepares or releases the node once the graph has been prepared. */
    virtual void setNodeBypassed (int nodeId, bool bypassed) = 0;

    /** The node state's "Bypassed" property; false when absent. */
    virtual bool isNodeBypassed (int nodeId) = 0;

    virtual ZRKProcessorGroup* getProcessorGroup (int index) = 0;
    virtual ZRKProcessorGroupBank* getProcessorGroupBank (int index) = 0;

    /** A new connection tree, typed by the name, one "Connection" child per connection. */
    virtual juce::ValueTree getConnectionsState (juce::String name) = 0;

    /** Replaces the connections by those of a connection tree and re-applies every node's bypass. */
    virtual void setConnectionsState (juce::ValueTree state) = 0;

    /** false holds rebuilds back, true releases one hold; calls are paired. */
    virtual void setRebuildsEnabled (bool enabled) = 0;

    /** Resets every node (each re-synchronises to the transport at its next block). */
    virtual void resetNodes() = 0;

    /** Prepares one node at the graph's rate and block size unless it is prepared. */
    virtual void prepareNode (int nodeId) = 0;

    /** Releases one prepared node. */
    virtual void releaseNode (int nodeId) = 0;

    /** True once the graph has been prepared by the host. */
    virtual bool hasBeenPrepared() = 0;

    /** Rebuilds now on the message thread, posts the rebuild from elsewhere; nothing while rebuilds are held. */
    virtual void triggerRebuild() = 0;

    /** Asks the processor's next block for a rebuild; returns whether one was already asked for. */
    virtual bool requestRebuild() = 0;

    virtual bool isRebuildRequested() = 0;

    virtual void addGraphListener (GraphListener* listener) = 0;
    virtual void removeGraphListener (GraphListener* listener) = 0;
};
