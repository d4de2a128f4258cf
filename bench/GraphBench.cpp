// Cost of the processing graph itself: one block through a graph shaped like the product's fourteen
// nodes (same channel counts and connections, processors that leave their buffers as they are),
// beside JUCE's own graph with the same nodes as the baseline.

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "graph/AudioGraphIOProcessor.h"
#include "graph/AudioProcessorGraph.h"

namespace
{
    /** A processor with the given channel counts that does no work of its own. */
    class StandInNode : public juce::AudioProcessor
    {
    public:
        // Base classes are built before members, so makeBuses must be static: it runs while
        // acceptsMidiEvents has no value yet. The MIDI flag is set by the time the node reaches a
        // graph, which asks for it when a MIDI connection is added.
        StandInNode (int ins, int outs, bool midiIn)
            : juce::AudioProcessor (makeBuses (ins, outs)), acceptsMidiEvents (midiIn) {}

        const juce::String getName() const override { return "StandIn"; }
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return acceptsMidiEvents; }
        bool producesMidi() const override { return false; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 0; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        // Every node built below has at least one output, so channel 0 exists. Handing its pointer
        // to DoNotOptimize keeps the body from being empty without touching a sample, so the time
        // measured is the graph's own.
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { benchmark::DoNotOptimize (buffer.getReadPointer (0)); }
        using juce::AudioProcessor::processBlock;

    private:
        // Leaves a direction without a bus when its count is zero. Discrete sets carry any channel
        // count, which the modulation inputs need: the distortion node has 2 + 11 * 12 = 134
        // inputs, far beyond any named speaker layout.
        static BusesProperties makeBuses (int ins, int outs)
        {
            BusesProperties buses;

            if (ins > 0)
                buses = buses.withInput ("In", juce::AudioChannelSet::discreteChannels (ins), true);

            if (outs > 0)
                buses = buses.withOutput ("Out", juce::AudioChannelSet::discreteChannels (outs), true);

            return buses;
        }

        const bool acceptsMidiEvents;
    };

    /** Fills a graph (ours or JUCE's, which share the shape of these calls) with the product's nodes. */
    template <typename Graph, typename IOProcessor>
    void buildProductShape (Graph& graph)
    {
        using NodeID = typename Graph::NodeID;
        // The graph takes ownership of the processor. No ID is passed, so the graph numbers the
        // nodes itself, from 1 in the order they are added. The connections below use those
        // numbers, so moving or inserting an add means renumbering them.
        const auto add = [&graph] (std::unique_ptr<juce::AudioProcessor> processor) { graph.addNode (std::move (processor)); };
        const auto connect = [&graph] (juce::uint32 source, int sourceChannel, juce::uint32 destination, int destinationChannel)
        {
            // The result of addConnection is dropped, so a refused connection would go unnoticed
            // and the graph would simply have less to do. Both ends must already be in the graph,
            // with channels in range.
            graph.addConnection ({ { NodeID (source), sourceChannel }, { NodeID (destination), destinationChannel } });
        };
        // Taken from the graph type itself, because each graph marks a MIDI connection by its own
        // reserved channel number, used at both ends.
        constexpr int midi = Graph::midiChannelIndex;
        constexpr int modulationInputsPerParameter = 12; // six modulation inputs and six depth inputs

        add (std::make_unique<IOProcessor> (IOProcessor::audioInputNode));                               // 1
        add (std::make_unique<IOProcessor> (IOProcessor::midiInputNode));                                // 2
        add (std::make_unique<StandInNode> (4 * modulationInputsPerParameter, 1, true));                  // 3 LFO
        add (std::make_unique<StandInNode> (2 * modulationInputsPerParameter, 1, true));                  // 4 curve
        add (std::make_unique<StandInNode> (2 * modulationInputsPerParameter, 1, true));                  // 5 curve
        add (std::make_unique<StandInNode> (2 + 3 * modulationInputsPerParameter, 1, false));             // 6 follower
        add (std::make_unique<StandInNode> (modulationInputsPerParameter, 1, false));                     // 7 macro
        add (std::make_unique<StandInNode> (modulationInputsPerParameter, 1, false));                     // 8 macro
        add (std::make_unique<StandInNode> (2 + modulationInputsPerParameter, 4, false));                 // 9 input
        // Audio inputs come first and each parameter's block of 12 follows: channels 0 and 1 are
        // the stereo signal, 2 to 13 belong to the first parameter, 14 to 25 to the second.
        add (std::make_unique<StandInNode> (2 + 11 * modulationInputsPerParameter, 2, true));             // 10 distortion
        add (std::make_unique<StandInNode> (2 + 5 * modulationInputsPerParameter, 2, true));              // 11 filter
        add (std::make_unique<StandInNode> (4 + 2 * modulationInputsPerParameter, 2, false));             // 12 output
        add (std::make_unique<IOProcessor> (IOProcessor::audioOutputNode));                              // 13
        add (std::make_unique<IOProcessor> (IOProcessor::midiOutputNode));                               // 14

        for (const auto destination : { 3u, 4u, 5u, 10u, 11u, 14u })
            connect (2, midi, destination, midi);

        // The signal splits at node 9. Outputs 0 and 1 go through 10 and 11 to inputs 2 and 3 of
        // node 12, while outputs 2 and 3 go directly to its inputs 0 and 1. For ch = 1, output 3
        // of node 9 reaches input 1 of node 12, and output 1 of node 11 reaches input 3. Nodes 4,
        // 5, 7 and 8 feed nothing.
        for (int ch = 0; ch < 2; ++ch)
        {
            connect (1, ch, 6, ch);
            connect (1, ch, 9, ch);
            connect (9, ch, 10, ch);
            connect (10, ch, 11, ch);
            connect (9, ch + 2, 12, ch);
            connect (11, ch, 12, ch + 2);
            connect (12, ch, 13, ch);
        }

        // A few modulation routes: the LFO onto a distortion parameter, the follower onto the cutoff.
        connect (3, 0, 10, 2);
        // Channel 2 + 12 = 14 is the first input of the filter's second parameter block. The route
        // above lands on channel 2, the first input of the distortion's first block.
        connect (6, 0, 11, 2 + modulationInputsPerParameter);
    }

    template <typename Graph, typename IOProcessor>
    void renderBlock (benchmark::State& state)
    {
        constexpr double sampleRate = 48000.0;
        const auto blockSize = static_cast<int> (state.range (0));

        // Declared before the graph so that it is destroyed after it: JUCE's graph relies on the
        // message manager while it lives.
        const juce::ScopedJuceInitialiser_GUI juce;
        Graph graph;
        // Must come before the nodes are added, since the audio input and output nodes take their
        // channel counts from the graph. Without the two channels, the connections to nodes 1 and
        // 13 would have no channels to land on.
        graph.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        buildProductShape<Graph, IOProcessor> (graph);
        graph.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            graph.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        // An item is one stereo sample frame, not one sample per channel, so the rate compares
        // directly across block sizes.
        state.SetItemsProcessed (state.iterations() * blockSize);
    }

    void halvornGraph (benchmark::State& state)
    {
        renderBlock<HalvornAudio::AudioProcessorGraph, HalvornAudio::AudioProcessorGraph::AudioGraphIOProcessor> (state);
    }

    void juceGraph (benchmark::State& state)
    {
        renderBlock<juce::AudioProcessorGraph, juce::AudioProcessorGraph::AudioGraphIOProcessor> (state);
    }
}

// Small blocks show the fixed cost per block, large ones the cost that grows with the samples
// copied and mixed. Keep both lists equal, or rows lose their counterpart.
BENCHMARK (halvornGraph)->Arg (8)->Arg (64)->Arg (256);
BENCHMARK (juceGraph)->Arg (8)->Arg (64)->Arg (256);
