#pragma once

#include <cmath>
#include <functional>

#include "engine/nodes/ZRKVrexFilterNode.h"
#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "support/AllocationCounter.h"
#include "support/NodeFixtures.h"

namespace vrex::test
{
    /**
        The services of NodeTestServices with the test node of one id replaced by a real signal
        node, built by the node's constructor from the services. The other nodes stay test nodes
        whose state trees a test may fill (absent properties read as their defaults).
    */
    template <typename Node>
    struct SignalNodeServices : public NodeTestServices
    {
        explicit SignalNodeServices (int subjectId)
            : NodeTestServices ([subjectId] (int id, ZRKProcessorInterface* owner) -> std::unique_ptr<ZRKProcessorNodeBase>
                                {
                                    if (id == subjectId)
                                        return std::make_unique<Node> (owner);

                                    // The nodes whose settings the signal nodes read are real, so that their
                                    // lock-free mirrors follow what a test writes into their state.
                                    if (id == ZRKVrexNodeId::processor)
                                        return std::make_unique<ZRKVrexProcessorNode> (owner);

                                    if (id == ZRKVrexNodeId::filter)
                                        return std::make_unique<ZRKVrexFilterNode> (owner);

                                    return nullptr;
                                }),
              subjectNodeId (subjectId)
        {
        }

        Node& subject() { return *dynamic_cast<Node*> (graph.getNodeForId (subjectNodeId)); }

        /** The state tree of another node, for properties the subject reads. */
        juce::ValueTree& stateOf (int id) { return graph.getNodeForId (id)->getNodeState(); }

        /** Sets a host parameter's plain value at once (its smoother jumps at the next read). */
        void setPlain (int kind, float plainValue) { parameter (kind).setPlainValueNotifyingHost (plainValue); }

        /** Runs one block of the subject over a buffer as wide as its input bus, midi included. */
        void run (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) { subject().processBlock (buffer, midi); }

        void run (juce::AudioBuffer<float>& buffer)
        {
            juce::MidiBuffer midi;
            subject().processBlock (buffer, midi);
        }

        /** A buffer as wide as the subject's input bus, every channel filled by a function of (channel, sample). */
        juce::AudioBuffer<float> makeBuffer (int numSamples, const std::function<float (int, int)>& fill = {})
        {
            juce::AudioBuffer<float> buffer (subject().getTotalNumInputChannels(), numSamples);
            buffer.clear();

            if (fill)
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    for (int i = 0; i < numSamples; ++i)
                        buffer.setSample (channel, i, fill (channel, i));

            return buffer;
        }

        /** Heap allocations of the subject over some blocks of a prepared buffer, after two warm-up blocks. */
        int allocationsOverBlocks (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numBlocks = 8)
        {
            run (buffer, midi);
            run (buffer, midi);
            AllocationCounter counter;

            for (int b = 0; b < numBlocks; ++b)
                run (buffer, midi);

            return counter.getCount();
        }

        const int subjectNodeId;
    };
}
