#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKLogger.h"
#include "core/ZRKSessionState.h"
#include "graph/AudioGraphIOProcessor.h"
#include "graph/ZRKAudioGraphManager.h"
#include "graph/ZRKNodeType.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManager.h"
#include "support/FakeProcessorInterface.h"
#include "tables/ZRKNodeChannelMaps.h"
#include "tables/ZRKVrexNodeId.h"

namespace vrex::test
{
    /**
        A product-like node: the channels of its node class, every row read on refresh and per
        block, a modulator's output (channel 0 and its published value) set by the test, and a
        count of each housekeeping call.
    */
    class TestNode : public ZRKProcessorNodeBase
    {
    public:
        // blockValues takes its size from refreshValues, which works because refreshValues is
        // declared first and members are initialised in declaration order. Both then have one slot
        // per parameter row of the type.
        TestNode (int id, int type, ZRKProcessorInterface* processorInterface)
            : ZRKProcessorNodeBase (id, type, makeBuses (id), processorInterface),
              refreshValues (static_cast<size_t> (ZRKNodeType::numParameterRows (type))),
              blockValues (refreshValues.size())
        {
        }

        // Static because it runs while the base class is still being constructed, before any
        // member of the node exists. An id without channel maps, or with no channels in a
        // direction, gets no bus there.
        static BusesProperties makeBuses (int id)
        {
            const auto* maps = ZRKNodeChannelMaps::forNodeId (id);
            BusesProperties buses;

            // withInput returns a changed copy rather than altering the object, so the result has
            // to be assigned back.
            if (maps != nullptr && maps->getNumInputChannels() > 0)
                buses = buses.withInput ("In", juce::AudioChannelSet::discreteChannels (maps->getNumInputChannels()), true);

            if (maps != nullptr && maps->getNumOutputChannels() > 0)
                buses = buses.withOutput ("Out", juce::AudioChannelSet::discreteChannels (maps->getNumOutputChannels()), true);

            return buses;
        }

        void prepareToPlay (double sampleRate, int maximumBlockSize) override
        {
            ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);
            ++prepareCount;
            resetVoices();
        }

        void releaseResources() override
        {
            ZRKProcessorNodeBase::releaseResources();
            ++releaseCount;
        }

        using ZRKProcessorNodeBase::processBlock;

        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
        {
            const juce::ScopedLock lock (getCallbackLock());

            // A block refused here is not counted and the test output is not written, so
            // blockCount tells how many blocks got past this check, not how many calls were made.
            if (! beginBlock (buffer))
                return;

            ++blockCount;

            // Only channel 0 is overwritten; the other channels, and the whole buffer of a node
            // that is not a modulator, are left as beginBlock left them.
            if (isModulatorId (getNodeId()) && buffer.getNumChannels() > 0)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (0), modulatorOutput, buffer.getNumSamples());
        }

        // A range test, so it relies on the modulator ids being consecutive from lfo to macro2,
        // with no other node's id between them.
        static bool isModulatorId (int id) { return id >= ZRKVrexNodeId::lfo && id <= ZRKVrexNodeId::macro2; }

        void writeNodeState() override {}
        // The suspended state is sampled at the moment of the call, so a test can check afterwards
        // that processing was held off when the load began.
        void beforeStateLoad() override { ++beforeLoadCount; wasSuspendedDuringLoad = isSuspended(); }
        void readNodeState (bool) override { restoreParameterValueTypes(); ++readStateCount; }
        // The published value is copied from modulatorOutput here, so a later change to
        // modulatorOutput reaches publishedOutput only at the next reset, while processBlock uses
        // it from the next block.
        void resetProcessingState() override { ++resetStateCount; publishedOutput = modulatorOutput; }
        void transportStopped() override { ++stopCount; }
        void syncToTransport (bool jumped) override { syncCalls.push_back (jumped); }
        void initialiseNodeState() override { ++initialiseCount; }
        void refreshHook() override {}

        // Reads from the sources and reads for a block go to separate vectors, so a test can
        // compare the two for the same row. A read of another kind returns early and changes
        // neither the values nor refreshCount.
        void readRows (const ZRKRowReader& read) override
        {
            const auto fromSources = read.getSource() == ZRKRowReader::Source::sources;

            if (fromSources)
                ++refreshCount;
            else if (read.getSource() != ZRKRowReader::Source::block)
                return;

            auto& values = fromSources ? refreshValues : blockValues;

            for (size_t row = 0; row < values.size(); ++row)
                values[row] = read (static_cast<int> (row));
        }

        /** What a modulator writes to its output channel and publishes on refresh. */
        float modulatorOutput = 0.0f;

        std::vector<float> refreshValues, blockValues;
        std::vector<bool> syncCalls;
        int prepareCount = 0, releaseCount = 0, blockCount = 0, refreshCount = 0, resetStateCount = 0, stopCount = 0;
        int beforeLoadCount = 0, readStateCount = 0, initialiseCount = 0;
        bool wasSuspendedDuringLoad = false;
    };

    /**
        The services of one instance around a fourteen-node graph of test nodes in the product's
        ids, with the 41 parameters attached to their rows. The "host" processor reports the
        host's rate and block size.
    */
    struct NodeTestServices : public FakeProcessorInterface
    {
        /** Makes the node of an id in place of a test node, or returns null to keep the test node. */
        using NodeFactory = std::function<std::unique_ptr<ZRKProcessorNodeBase> (int id, ZRKProcessorInterface*)>;

        // While this constructor runs, virtual calls resolve to this class and not to a derived
        // fixture, so nodes that ask for services during construction get the members declared
        // below.
        explicit NodeTestServices (const NodeFactory& makeNode = {})
        {
            session.applySessionDefaults();

            // Kinds are added in ascending order from 0, so the index in parameters equals the
            // kind. The vector owns the objects, while the manager is handed plain pointers.
            for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
            {
                parameters.push_back (std::make_unique<ZRKParameter> (kind, this));
                parameterManager.addParameter (parameters.back().get());
            }

            using IOProcessor = HalvornAudio::AudioProcessorGraph::AudioGraphIOProcessor;
            graph.setPlayConfigDetails (2, 2, 44100.0, 512);
            graph.addNode (std::make_unique<IOProcessor> (IOProcessor::audioInputNode));
            graph.addNode (std::make_unique<IOProcessor> (IOProcessor::midiInputNode));

            // Indexed by id minus lfo, so the entries must follow the order of the ids: lfo itself
            // takes entry 0, morphingLFO, and lfo + 7 takes distortion. Ten entries, with two I/O
            // nodes before and two after, make the fourteen nodes.
            constexpr int types[] { ZRKNodeType::morphingLFO, ZRKNodeType::curve, ZRKNodeType::curve, ZRKNodeType::envelopeFollower,
                                    ZRKNodeType::macro, ZRKNodeType::macro, ZRKNodeType::input, ZRKNodeType::distortion,
                                    ZRKNodeType::filter, ZRKNodeType::output };

            for (int id = ZRKVrexNodeId::lfo; id <= ZRKVrexNodeId::output; ++id)
            {
                // Calling an empty std::function throws, so the factory is tested first. With no
                // factory, or a null result for this id, the test node is used.
                if (auto made = makeNode ? makeNode (id, this) : nullptr)
                    graph.addNode (std::move (made));
                else
                    graph.addNode (std::make_unique<TestNode> (id, types[id - ZRKVrexNodeId::lfo], this));
            }

            graph.addNode (std::make_unique<IOProcessor> (IOProcessor::audioOutputNode));
            graph.addNode (std::make_unique<IOProcessor> (IOProcessor::midiOutputNode));

            // Comes last because parameters can only be attached to nodes that are already in the
            // graph.
            ZRKNodeHandler_Parameters::attachAllParameters (graph, parameterManager);
        }

        ~NodeTestServices() override
        {
            // Releases the nodes while every service they may call still exists.
            graph.releaseResources();
        }

        /** The product's fixed audio and MIDI paths. */
        void connectProductPaths()
        {
            // Qualified where a test's own using-directive for the modulator slots would make the names ambiguous.
            using namespace ZRKVrexNodeId;
            constexpr int midi = HalvornAudio::AudioProcessorGraph::midiChannelIndex;

            // Rebuilds stay off until all connections are in, so the graph is not rebuilt for
            // half-made routings.
            graph.setRebuildsEnabled (false);

            for (const auto destination : { ZRKVrexNodeId::lfo, ZRKVrexNodeId::curve1, ZRKVrexNodeId::curve2, processor, filter, midiOutput })
                graph.addConnection (midiInput, midi, destination, midi, false);

            // The input node's signal splits: channel 0 runs through processor and filter to
            // channel 2 of output, while channel 2 goes straight to channel 0 of output. The
            // follower taps the audio input directly, ahead of the input node.
            graph.addConnection (audioInput, 0, follower, 0, true);
            graph.addConnection (audioInput, 0, input, 0, true);
            graph.addConnection (input, 0, processor, 0, true);
            graph.addConnection (input, 2, output, 0, true);
            graph.addConnection (processor, 0, filter, 0, true);
            graph.addConnection (filter, 0, output, 2, true);
            graph.addConnection (output, 0, audioOutput, 0, true);
            graph.setRebuildsEnabled (true);
        }

        /** Prepares the host processor and the graph as a host would. */
        void prepare (double sampleRate = 44100.0, int blockSize = 512)
        {
            // The host is set first, so a node that asks it for the rate or block size while being
            // prepared sees the new values.
            host.setRateAndBufferSizeDetails (sampleRate, blockSize);
            graph.prepareToPlay (sampleRate, blockSize);
        }

        // Valid only for ids held by a TestNode. For an I/O node, or one supplied by the factory
        // that is not a TestNode, the cast gives null and must not be dereferenced.
        TestNode& node (int id) { return *dynamic_cast<TestNode*> (graph.getNodeForId (id)); }
        ZRKParameter& parameter (int kind) { return *parameterManager.getParameter (kind); }

        juce::AudioProcessor* getProcessor() override { return &host; }
        ZRKAudioGraphManagerInterface* getGraphManager() override { return &graph; }
        ZRKModulationManager* getModulationManager() override { return &modulation; }
        ZRKModulationRoutingInterface* getModulationRouting() override { return &modulation; }
        ZRKParameterManagerInterface* getParameterManager() override { return &parameterManager; }
        ZRKSessionState* getSessionState() override { return &session; }
        float getHostBpm() override { return 120.0f; }
        bool hasTransportJumped() override { return transportJumped; }
        ZRKLogger* getLogger() override { return logger.get(); }

        // The logger is created on the first request for a stream; until then getLogger returns
        // null.
        ZRKLogStream getLogStream() override
        {
            if (logger == nullptr)
                logger = std::make_unique<ZRKLogger> (this);

            return ZRKLogStream (logger.get());
        }

        bool transportJumped = false;
        std::unique_ptr<ZRKLogger> logger;
        // Serves only as the processor that reports rate and block size; no nodes are added to it.
        HalvornAudio::AudioProcessorGraph host;
        ZRKSessionState session { this };
        ZRKParameterManager parameterManager { this };
        std::vector<std::unique_ptr<ZRKParameter>> parameters;
        ZRKModulationManager modulation { this };
        // Declared last so that it is destroyed first, taking its nodes with it before the
        // parameters, modulation and session they refer to.
        ZRKAudioGraphManager graph { this };
    };
}
