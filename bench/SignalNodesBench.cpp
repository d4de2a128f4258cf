// Cost of one 512-sample block of each signal-path node at 48 kHz in its heaviest setting that needs
// no other node: the input node's drive, the filter node per filter type (argument) with its
// amplitude modulation on, the output node per limiting option (argument), the envelope follower.

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "engine/nodes/ZRKEnvelopeFollowerNode.h"
#include "engine/nodes/ZRKVrexFilterNode.h"
#include "engine/nodes/ZRKVrexInputNode.h"
#include "engine/nodes/ZRKVrexOutputNode.h"
#include "parameters/ZRKParameter.h"
#include "support/FakeProcessorInterface.h"
#include "tables/ZRKVrexFilterNodeNames.h"

namespace
{
    constexpr int signalNodesBlockSize = 512;
    constexpr double signalNodesSampleRate = 48000.0;

    /** A node of the given class with its own parameters attached, some set by (row, plain value). */
    template <typename Node>
    struct Bench
    {
        // The order matters: parameters are attached first, because the values are then set
        // through the node's handler by row, and the node is prepared last, so it starts from the
        // requested settings.
        explicit Bench (std::initializer_list<std::pair<int, float>> plainValues)
        {
            ZRKNodeHandler_Parameters::NameCache cache;

            for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (node.getNodeId()))
            {
                // The handler is given a raw pointer while the vector owns the parameter; holding
                // each one by unique_ptr keeps its address fixed when the vector grows.
                parameters.push_back (std::make_unique<ZRKParameter> (kind, &services));
                node.getParameterHandler().attachParameter (parameters.back()->getDefinition().indexInNode, parameters.back().get(), cache);
            }

            for (const auto& [row, value] : plainValues)
                node.getParameterHandler().getParameter (row)->setPlainValueNotifyingHost (value);

            node.setRateAndBufferSizeDetails (signalNodesSampleRate, signalNodesBlockSize);
            node.prepareToPlay (signalNodesSampleRate, signalNodesBlockSize);
            // The buffer is sized from the node's own input channel count, since processBlock
            // works in place on it.
            buffer.setSize (node.getTotalNumInputChannels(), signalNodesBlockSize);
        }

        void run (benchmark::State& state)
        {
            juce::Random random (3);
            juce::MidiBuffer midi;

            for (auto _ : state)
            {
                // Filling the noise is kept out of the timing. The fill is needed on each pass
                // because the node overwrites the buffer, and its own output would otherwise be
                // the next input.
                state.PauseTiming();

                // Noise between -0.5 and 0.5 goes into at most the first four channels, fewer when
                // the node has fewer.
                for (int channel = 0; channel < 4 && channel < buffer.getNumChannels(); ++channel)
                    for (int i = 0; i < signalNodesBlockSize; ++i)
                        buffer.setSample (channel, i, random.nextFloat() - 0.5f);

                state.ResumeTiming();
                node.processBlock (buffer, midi);
                // Keeps the optimiser from dropping the block's result, which nothing else reads.
                benchmark::DoNotOptimize (buffer.getReadPointer (0));
            }

            // Items are sample frames, not samples per channel: 100 iterations count as 51200,
            // whatever the channel count.
            state.SetItemsProcessed (state.iterations() * signalNodesBlockSize);
        }

        // Declaration order is construction order: JUCE must be up before anything that uses it,
        // and services must exist before the node that takes its address. Destruction runs in
        // reverse, so JUCE goes down last.
        const juce::ScopedJuceInitialiser_GUI juce;
        vrex::test::FakeProcessorInterface services;
        Node node { &services };
        std::vector<std::unique_ptr<ZRKParameter>> parameters;
        juce::AudioBuffer<float> buffer;
    };

    void inputNode (benchmark::State& state)
    {
        Bench<ZRKVrexInputNode> bench ({ { 0, 6.0f } });
        bench.run (state);
    }

    void filterNode (benchmark::State& state)
    {
        Bench<ZRKVrexFilterNode> bench ({ { 0, 0.7f }, { 1, 800.0f }, { 2, 2.0f }, { 3, static_cast<float> (state.range (0)) }, { 5, 0.4f } });
        // The modulation level is a property of the node's state tree, not a parameter row, so it
        // can't go in the list above; it is set after the node was prepared and before the first
        // block.
        bench.node.getNodeState().setProperty (ZRKVrexFilterNodeNames::get().ampModLevel, 0.5, nullptr);
        bench.run (state);
    }

    void outputNode (benchmark::State& state)
    {
        Bench<ZRKVrexOutputNode> bench ({ { 0, 0.8f }, { 1, 6.0f }, { 2, static_cast<float> (state.range (0)) } });
        bench.run (state);
    }

    void envelopeFollowerNode (benchmark::State& state)
    {
        // The empty list leaves each parameter at the value it was created with.
        Bench<ZRKEnvelopeFollowerNode> bench ({});
        bench.run (state);
    }
}

BENCHMARK (inputNode);
BENCHMARK (filterNode)->Arg (0)->Arg (5)->Arg (13)->Arg (18)->Arg (23);
BENCHMARK (outputNode)->Arg (0)->Arg (1)->Arg (2);
BENCHMARK (envelopeFollowerNode);
