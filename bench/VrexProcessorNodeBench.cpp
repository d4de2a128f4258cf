// Cost of the distortion node per host block at 44.1 kHz (it runs at 88.2 kHz inside): the plain
// configuration (one stage, no delay, no bands) and the heaviest one (six stages, the delay with
// its distorted feedback, three bands split at the input with the refilter). The counter
// "xRealTime" is how many times faster than real time one core renders.

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "parameters/ZRKParameter.h"
#include "support/FakeProcessorInterface.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    constexpr double processorNodeSampleRate = 44100.0;
    constexpr int processorNodeBlockSize = 512;

    void processNode (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        const bool heaviest = state.range (0) != 0;

        vrex::test::FakeProcessorInterface services;
        ZRKVrexProcessorNode node (&services);
        std::vector<std::unique_ptr<ZRKParameter>> parameters;
        ZRKNodeHandler_Parameters::NameCache cache;

        for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (ZRKVrexNodeId::processor))
        {
            parameters.push_back (std::make_unique<ZRKParameter> (kind, &services));
            node.getParameterHandler().attachParameter (parameters.back()->getDefinition().indexInNode, parameters.back().get(), cache);
        }

        auto setRow = [&parameters] (int row, float value) { parameters[static_cast<size_t> (row)]->setPlainValueNotifyingHost (value); };
        const auto& names = ZRKVrexProcessorNodeNames::get();

        if (heaviest)
        {
            setRow (ZRKVrexProcessorNode::stageCountRow, 5.0f);
            setRow (ZRKVrexProcessorNode::positiveAlgorithmRow, 9.0f);
            setRow (ZRKVrexProcessorNode::negativeAlgorithmRow, 3.0f);
            setRow (ZRKVrexProcessorNode::delayFeedbackRow, 0.7f);
            setRow (ZRKVrexProcessorNode::distortFeedbackRow, 1.0f);
            auto& nodeState = node.getNodeState();
            nodeState.setProperty (names.delayBypassed, 0.0, nullptr);
            nodeState.setProperty (names.multibandActive, true, nullptr);
            nodeState.setProperty (names.multibandRefilter, true, nullptr);
        }

        node.prepareToPlay (processorNodeSampleRate, processorNodeBlockSize);

        juce::AudioBuffer<float> buffer (node.getTotalNumInputChannels(), processorNodeBlockSize);
        juce::MidiBuffer midi;
        juce::Random random (1);

        for (auto _ : state)
        {
            state.PauseTiming();
            buffer.clear();
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < processorNodeBlockSize; ++i)
                    buffer.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));
            state.ResumeTiming();

            node.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        state.counters["xRealTime"] = benchmark::Counter (static_cast<double> (state.iterations()) * processorNodeBlockSize / processorNodeSampleRate,
                                                          benchmark::Counter::kIsRate);
    }
}

BENCHMARK (processNode)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
