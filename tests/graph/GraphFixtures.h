#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "graph/AudioGraphIOProcessor.h"
#include "graph/AudioProcessorGraph.h"

namespace vrex::test
{
    using Graph = HalvornAudio::AudioProcessorGraph;
    using IOProcessor = Graph::AudioGraphIOProcessor;

    /** A bypass parameter whose value the test sets directly (NaN included). */
    class FakeBypassParameter : public juce::AudioProcessorParameter
    {
    public:
        float getValue() const override { return value; }
        void setValue (float newValue) override { value = newValue; }
        float getDefaultValue() const override { return 0.0f; }
        juce::String getName (int) const override { return "Bypass"; }
        juce::String getLabel() const override { return {}; }
        float getValueForText (const juce::String&) const override { return 0.0f; }

        float value = 0.0f;
    };

    /**
        A mock node: fixed channel counts, a reported latency that it also applies to its audio (a
        true delay line, sized in prepareToPlay), optional MIDI in and out, an optional bypass
        parameter, an optional extra step on every block, and counts of what the graph called.
    */
    class MockNode : public juce::AudioProcessor
    {
    public:
        struct Options
        {
            int ins = 2;
            int outs = 2;
            int latency = 0;
            bool midiIn = false;
            bool midiOut = false;
            bool bypassParameter = false;
        };

        explicit MockNode (Options o)
            : juce::AudioProcessor (makeBuses (o)), options (o)
        {
            setLatencySamples (o.latency);

            if (o.bypassParameter)
                bypass = std::make_unique<FakeBypassParameter>();
        }

        ~MockNode() override
        {
            if (deletedFlag != nullptr)
                *deletedFlag = true;
        }

        /** Runs after the delay on every processed block (not on bypassed ones). */
        std::function<void (juce::AudioBuffer<float>&, juce::MidiBuffer&)> onBlock;

        bool* deletedFlag = nullptr;
        int prepareCount = 0, releaseCount = 0, processCount = 0, bypassedCount = 0;
        std::vector<int> blockSizes;
        std::unique_ptr<FakeBypassParameter> bypass;

        const juce::String getName() const override { return "Mock"; }
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return options.midiIn; }
        bool producesMidi() const override { return options.midiOut; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 0; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
        juce::AudioProcessorParameter* getBypassParameter() const override { return bypass.get(); }

        void prepareToPlay (double, int maximumBlockSize) override
        {
            ++prepareCount;
            line.setSize (juce::jmax (1, options.ins), options.latency + 1);
            line.clear();
            writeIndex = 0;
            blockSizes.reserve (64);
            juce::ignoreUnused (maximumBlockSize);
        }

        void releaseResources() override { ++releaseCount; }

        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
        {
            ++processCount;

            if (blockSizes.size() < blockSizes.capacity())
                blockSizes.push_back (buffer.getNumSamples());

            _delay (buffer);

            if (onBlock)
                onBlock (buffer, midi);
        }

        void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override { ++bypassedCount; }
        using juce::AudioProcessor::processBlock;
        using juce::AudioProcessor::processBlockBypassed;

    private:
        static BusesProperties makeBuses (const Options& o)
        {
            BusesProperties buses;

            if (o.ins > 0)
                buses = buses.withInput ("In", juce::AudioChannelSet::discreteChannels (o.ins), true);

            if (o.outs > 0)
                buses = buses.withOutput ("Out", juce::AudioChannelSet::discreteChannels (o.outs), true);

            return buses;
        }

        void _delay (juce::AudioBuffer<float>& buffer)
        {
            if (options.latency == 0)
                return;

            const auto length = line.getNumSamples();
            const auto numDelayed = juce::jmin (options.ins, options.outs, buffer.getNumChannels());
            auto index = writeIndex;

            for (int ch = 0; ch < numDelayed; ++ch)
            {
                index = writeIndex;

                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    line.setSample (ch, index, buffer.getSample (ch, i));
                    auto readIndex = index - options.latency;
                    buffer.setSample (ch, i, line.getSample (ch, readIndex < 0 ? readIndex + length : readIndex));
                    index = (index + 1) % length;
                }
            }

            writeIndex = index;
        }

        const Options options;
        juce::AudioBuffer<float> line;
        int writeIndex = 0;
    };

    /** Adds a mock node and returns it (owned by the graph). */
    inline MockNode& addMock (Graph& graph, MockNode::Options options, Graph::NodeID id = {})
    {
        auto node = graph.addNode (std::make_unique<MockNode> (options), id);
        jassert (node != nullptr);
        return *static_cast<MockNode*> (node->getProcessor());
    }

    inline Graph::NodeID addIO (Graph& graph, IOProcessor::IODeviceType type)
    {
        return graph.addNode (std::make_unique<IOProcessor> (type))->nodeID;
    }

    /** The id under which the graph finds a node: its position in the node list. */
    inline Graph::NodeID idOf (const Graph& graph, const juce::AudioProcessor& processor)
    {
        const auto& nodes = graph.getNodes();

        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]->getProcessor() == &processor)
                return Graph::NodeID (static_cast<juce::uint32> (i + 1));

        return {};
    }

    inline Graph::Connection audio (Graph::NodeID source, int sourceChannel, Graph::NodeID destination, int destinationChannel)
    {
        return { { source, sourceChannel }, { destination, destinationChannel } };
    }

    inline Graph::Connection midi (Graph::NodeID source, Graph::NodeID destination)
    {
        return { { source, Graph::midiChannelIndex }, { destination, Graph::midiChannelIndex } };
    }

    /** The graph as the graph manager sees it: rebuilds counted, and held on request. */
    class TestGraph : public Graph
    {
    public:
        void renderingSequenceRebuilt() override { ++rebuilds; }
        void holdRebuilds() { ++rebuildSuspendCount; }
        void releaseHold() { --rebuildSuspendCount; }
        void rebuild() { buildRenderingSequence(); }

        int rebuilds = 0;
    };

    /** A graph with the given host channel counts, and its four edge nodes (ids 1 to 4). */
    struct GraphWithIO
    {
        explicit GraphWithIO (int ins = 2, int outs = 2)
        {
            graph.setPlayConfigDetails (ins, outs, 44100.0, 512);
            audioIn = addIO (graph, IOProcessor::audioInputNode);
            audioOut = addIO (graph, IOProcessor::audioOutputNode);
            midiIn = addIO (graph, IOProcessor::midiInputNode);
            midiOut = addIO (graph, IOProcessor::midiOutputNode);
        }

        /** Connects channel ch of source to channel ch of destination for ch below numChannels. */
        void connectAudio (Graph::NodeID source, Graph::NodeID destination, int numChannels = 2)
        {
            for (int ch = 0; ch < numChannels; ++ch)
            {
                [[maybe_unused]] const auto added = graph.addConnection (audio (source, ch, destination, ch));
                jassert (added);
            }
        }

        TestGraph graph;
        Graph::NodeID audioIn, audioOut, midiIn, midiOut;
    };

    /** A buffer of numSamples with a single 1.0 at position `at` on every channel. */
    inline juce::AudioBuffer<float> makeImpulse (int numChannels, int numSamples, int at = 0)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        buffer.clear();

        for (int ch = 0; ch < numChannels; ++ch)
            buffer.setSample (ch, at, 1.0f);

        return buffer;
    }

    /** The sample positions of the events in a MIDI buffer, in order. */
    inline std::vector<int> positionsOf (const juce::MidiBuffer& midi)
    {
        std::vector<int> positions;

        for (const auto metadata : midi)
            positions.push_back (metadata.samplePosition);

        return positions;
    }
}
