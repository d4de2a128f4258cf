#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "graph/GraphConnection.h"

namespace HalvornAudio
{
    class AudioProcessorGraph;

    /**
        One processor of the processing graph with its connections. The graph's node list and every
        installed render sequence hold references; the processor goes with the last of them.
    */
    class GraphNode : public juce::ReferenceCountedObject
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<GraphNode>;

        /** One end of a connection as this node sees it: the node at the other end and both channels. */
        struct Link
        {
            GraphNode* otherNode = nullptr;
            int otherChannel = 0;
            int thisChannel = 0;

            bool operator== (const Link& other) const noexcept
            {
                return otherNode == other.otherNode && otherChannel == other.otherChannel && thisChannel == other.thisChannel;
            }
        };

        /** Only the graph creates nodes: not prepared, not bypassed, no connections. */
        GraphNode (GraphNodeID id, std::unique_ptr<juce::AudioProcessor> processorToOwn) noexcept;

        juce::AudioProcessor* getProcessor() const noexcept { return processor.get(); }

        /**
            Whether the graph skips this node's processing: a processor's own bypass parameter decides
            when it has one (any value but 0 bypasses, NaN included), otherwise the bypassed flag.
        */
        bool isBypassed() const noexcept;

        /** Hands the graph to an input/output processor so it can reach the host buffers. */
        void setParentGraph (AudioProcessorGraph& graph);

        /** Fixed at creation. */
        const GraphNodeID nodeID;

        /** Free for the graph's users; the graph never reads it. */
        juce::NamedValueSet properties;

        /** Set by the graph manager on the message thread, read by the render sequence on the audio thread. */
        std::atomic<bool> bypassed { false };

        /** Whether the processor was prepared and not released since; guarded by processorLock. */
        bool prepared = false;

        /** Connections into this node, in the order they were made. */
        std::vector<Link> inputs;

        /** Connections out of this node, in the order they were made. */
        std::vector<Link> outputs;

        /** Held around every prepare and release and every unbypassed process call of the processor (after the graph's callback lock). */
        juce::CriticalSection processorLock;

    private:
        const std::unique_ptr<juce::AudioProcessor> processor;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphNode)
    };
}
