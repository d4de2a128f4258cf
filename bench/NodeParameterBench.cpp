// Cost of a node reading its parameter rows once per block: the distortion node's 18 rows, with
// every slot of every modulatable row connected (argument 1) or no modulation at all (argument 0).

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "graph/ZRKNodeType.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "parameters/ZRKParameter.h"
#include "support/FakeProcessorInterface.h"
#include "tables/ZRKNodeChannelMaps.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    constexpr int nodeParameterBlockSize = 64;

    /** The distortion node's channels and rows, nothing else. */
    struct RowsOnlyNode : public ZRKProcessorNodeBase
    {
        // buses() is called while the base class is still being constructed, so it has to stay
        // static and must not use the node.
        explicit RowsOnlyNode (ZRKProcessorInterface* services)
            : ZRKProcessorNodeBase (ZRKVrexNodeId::processor, ZRKNodeType::distortion, buses(), services) {}

        static BusesProperties buses()
        {
            // The width comes from the channel map, not from a number here, so the
            // firstModulationChannel offsets used below have matching inputs. The node has no
            // output bus, because nothing is rendered.
            const auto channels = ZRKNodeChannelMaps::forNodeId (ZRKVrexNodeId::processor)->getNumInputChannels();
            return BusesProperties().withInput ("In", juce::AudioChannelSet::discreteChannels (channels), true);
        }

        // Stays empty because the timed loop calls the parameter handler directly; the overrides
        // below only make the class concrete.
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        using ZRKProcessorNodeBase::processBlock;
        void writeNodeState() override {}
        void readNodeState (bool) override {}
        void resetProcessingState() override {}
        void transportStopped() override {}
        void syncToTransport (bool) override {}
        void readRows (const ZRKRowReader&) override {}
        void initialiseNodeState() override {}
        void refreshHook() override {}
    };

    void allRowsPerBlock (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        // Declared before the node and the parameters, which hold a pointer to it, so it outlives
        // both.
        vrex::test::FakeProcessorInterface services;
        RowsOnlyNode node (&services);
        // Owns the parameters, while the handler gets raw pointers. Holding them by unique_ptr
        // keeps those addresses valid when the vector grows.
        std::vector<std::unique_ptr<ZRKParameter>> parameters;
        ZRKNodeHandler_Parameters::NameCache cache;
        auto& handler = node.getParameterHandler();

        for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (ZRKVrexNodeId::processor))
        {
            parameters.push_back (std::make_unique<ZRKParameter> (kind, &services));
            // The row is the definition's indexInNode, not the position in this loop, so the order
            // in which the kinds are listed does not matter.
            handler.attachParameter (parameters.back()->getDefinition().indexInNode, parameters.back().get(), cache);
        }

        for (const auto& parameter : parameters)
        {
            const auto& definition = parameter->getDefinition();

            // With argument 0 the condition fails at once for every parameter, so no property is
            // written and no connection reported. With argument 1 only modulatable rows get their
            // slots filled.
            for (int slot = 0; state.range (0) != 0 && definition.isModulatable && slot < ZRKNodeHandler_Parameters::numSlots; ++slot)
            {
                node.getNodeState().setProperty (definition.getModulationPropertyID (ZRKModulationPropertyKind::ModAmount, slot), 0.1f, nullptr);
                node.getNodeState().setProperty (definition.getModulationPropertyID (ZRKModulationPropertyKind::ModRemapSkew, slot), 0.3f, nullptr);
                // Tells the node about a connection as a graph would, though no graph exists here.
                // Each slot has its own input channel and source node: slot 2 of a row starting at
                // channel 14 would use channel 16, fed by output 0 of node lfo + 2.
                node.updateConnectionList (false, false, definition.firstModulationChannel + slot,
                                           { HalvornAudio::GraphNodeID (static_cast<juce::uint32> (ZRKVrexNodeId::lfo + slot)), 0 });
            }
        }

        // The rate and block size are set before prepareToPlay, as a host or graph does it, and
        // after all connections are in place.
        node.setRateAndBufferSizeDetails (48000.0, nodeParameterBlockSize);
        node.prepareToPlay (48000.0, nodeParameterBlockSize);

        // As wide as the node's inputs, so each modulation channel connected above can be read
        // from it.
        juce::AudioBuffer<float> buffer (node.getTotalNumInputChannels(), nodeParameterBlockSize);
        juce::Random random (7);

        // Each input gets its own value from 0 up to 1 at the block's first sample. The fixed seed
        // repeats the same values in both rows of the benchmark.
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample (ch, 0, random.nextFloat());

        // One iteration reads every row once, so the reported time is the cost per block for the
        // whole node, not per parameter.
        for (auto _ : state)
            for (int row = 0; row < handler.getNumRows(); ++row)
                benchmark::DoNotOptimize (handler.getModulatedValueFromBuffer (row, buffer));
    }
}

// The difference between the two results is what full modulation adds to the plain reading of the
// rows.
BENCHMARK (allRowsPerBlock)->Arg (0)->Arg (1);
