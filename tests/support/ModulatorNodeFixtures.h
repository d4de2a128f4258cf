#pragma once

#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKSessionState.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManager.h"
#include "support/FakeProcessorInterface.h"

namespace vrex::test
{
    /** A play head that reports a fixed position in samples, or no position at all. */
    struct FixedPlayHead : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            if (! hasPosition)
                return {};

            PositionInfo info;
            info.setTimeInSamples (samplePosition);
            info.setBpm (bpm);
            return info;
        }

        bool hasPosition = true;
        juce::int64 samplePosition = 0;
        double bpm = 120.0;
    };

    /**
        One modulator node on its own, outside a graph: the 41 parameters with the node's own rows
        attached, a session state and a play head. Blocks are run straight on the node.
    */
    template <typename Node>
    struct ModulatorNodeServices : public FakeProcessorInterface
    {
        template <typename... Args>
        explicit ModulatorNodeServices (Args&&... args)
        {
            session.applySessionDefaults();

            for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
            {
                parameters.push_back (std::make_unique<ZRKParameter> (kind, this));
                parameterManager.addParameter (parameters.back().get());
            }

            node = std::make_unique<Node> (std::forward<Args> (args)..., this);
            ZRKNodeHandler_Parameters::NameCache cache;

            for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (node->getNodeId()))
                node->getParameterHandler().attachParameter (parameters[static_cast<size_t> (kind)]->getDefinition().indexInNode,
                                                             parameters[static_cast<size_t> (kind)].get(), cache);

            node->setPlayHead (&playHead);
        }

        /** Prepares the node as the graph would. */
        void prepare (double sampleRate = 44100.0, int blockSize = 512)
        {
            node->setRateAndBufferSizeDetails (sampleRate, blockSize);
            node->prepareToPlay (sampleRate, blockSize);
        }

        /** Runs one block of n samples with the given MIDI and returns the output channel. */
        std::vector<float> runBlock (int numSamples, const juce::MidiBuffer& midi = {})
        {
            juce::AudioBuffer<float> buffer (std::max (1, node->getTotalNumInputChannels()), numSamples);
            buffer.clear();
            auto midiCopy = midi;
            node->processBlock (buffer, midiCopy);
            return { buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples };
        }

        /** The parameter of a row of the node. */
        ZRKParameter& row (int index)
        {
            return *node->getParameterHandler().getParameter (index);
        }

        ZRKModulationManager* getModulationManager() override { return &modulation; }
        ZRKModulationRoutingInterface* getModulationRouting() override { return &modulation; }
        ZRKParameterManagerInterface* getParameterManager() override { return &parameterManager; }
        ZRKSessionState* getSessionState() override { return &session; }

        FixedPlayHead playHead;
        ZRKSessionState session { this };
        ZRKParameterManager parameterManager { this };
        std::vector<std::unique_ptr<ZRKParameter>> parameters;
        ZRKModulationManager modulation { this };
        std::unique_ptr<Node> node;
    };
}
