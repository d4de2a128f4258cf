#pragma once

#include <tuple>

#include <juce_core/juce_core.h>

namespace HalvornAudio
{
    /** The id of a node in the processing graph; 0 means no node (and asks addNode for a fresh id). */
    struct GraphNodeID
    {
        GraphNodeID() = default;
        explicit GraphNodeID (juce::uint32 id) noexcept : uid (id) {}

        juce::uint32 uid = 0;

        bool operator== (const GraphNodeID& other) const noexcept { return uid == other.uid; }
        bool operator!= (const GraphNodeID& other) const noexcept { return uid != other.uid; }
        bool operator< (const GraphNodeID& other) const noexcept { return uid < other.uid; }
    };

    /** One channel of one node: audio channels count from 0, midiChannelIndex names the MIDI stream. */
    struct GraphNodeAndChannel
    {
        /** The channel index that stands for a node's MIDI stream rather than an audio channel. */
        static constexpr int midiChannelIndex = 0x1000;

        GraphNodeID nodeID;
        int channelIndex = 0;

        bool isMIDI() const noexcept { return channelIndex == midiChannelIndex; }

        bool operator== (const GraphNodeAndChannel& other) const noexcept
        {
            return nodeID == other.nodeID && channelIndex == other.channelIndex;
        }

        bool operator!= (const GraphNodeAndChannel& other) const noexcept { return ! operator== (other); }
    };

    /**
        A connection from one node's output channel to another node's input channel. Connections
        sort by source node, then destination node, then source channel, then destination channel,
        so that a snapshot lists every node's connections together.
    */
    struct GraphConnection
    {
        GraphConnection() = default;
        GraphConnection (GraphNodeAndChannel sourceChannel, GraphNodeAndChannel destinationChannel) noexcept
            : source (sourceChannel), destination (destinationChannel) {}

        GraphNodeAndChannel source;
        GraphNodeAndChannel destination;

        bool operator== (const GraphConnection& other) const noexcept
        {
            return source == other.source && destination == other.destination;
        }

        bool operator!= (const GraphConnection& other) const noexcept { return ! operator== (other); }

        bool operator< (const GraphConnection& other) const noexcept
        {
            return std::make_tuple (source.nodeID.uid, destination.nodeID.uid, source.channelIndex, destination.channelIndex)
                 < std::make_tuple (other.source.nodeID.uid, other.destination.nodeID.uid, other.source.channelIndex, other.destination.channelIndex);
        }
    };
}
