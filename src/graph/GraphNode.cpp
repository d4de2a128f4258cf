/*
 * Wraps one owned processor for the graph, answering whether it is bypassed and passing the graph
 * on to I/O processors.
 */
#include "graph/GraphNode.h"

#include "graph/AudioGraphIOProcessor.h"

namespace HalvornAudio
{
    GraphNode::GraphNode (GraphNodeID id, std::unique_ptr<juce::AudioProcessor> processorToOwn) noexcept
        : nodeID (id), processor (std::move (processorToOwn))
    {
        jassert (processor != nullptr);
    }

    bool GraphNode::isBypassed() const noexcept
    {
        // The processor's own bypass parameter, where it has one, overrides the node's flag; a
        // value of 0.5 already counts as bypassed.
        if (auto* bypassParameter = processor->getBypassParameter())
            return bypassParameter->getValue() != 0.0f; // NaN compares unequal too

        return bypassed.load();
    }

    void GraphNode::setParentGraph (AudioProcessorGraph& graph)
    {
        const juce::ScopedLock sl (processorLock);

        if (auto* ioProcessor = dynamic_cast<AudioProcessorGraph::AudioGraphIOProcessor*> (processor.get()))
            ioProcessor->setParentGraph (&graph);
    }
}
