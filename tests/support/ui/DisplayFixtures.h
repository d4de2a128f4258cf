#pragma once

#include <memory>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "engine/nodes/ZRKVrexInputNode.h"
#include "engine/nodes/ZRKVrexOutputNode.h"
#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "support/ProcessorFixtures.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ManualDisplayClock.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/foundation/ZRKComponent.h"

namespace vrex::test::ui
{
    /**
        A prepared processor for the live displays: its nodes publish what the displays read, a
        test sets what they publish, plays blocks, sets parameters and drives the displays'
        refresh by hand.
    */
    struct DisplayProcessor
    {
        static constexpr double sampleRate = 48000.0;
        static constexpr int blockSize = 512;

        DisplayProcessor() : processor (makePreparedProcessor (sampleRate, blockSize)) {}

        template <typename Node>
        Node& node (int nodeId) { return dynamic_cast<Node&> (*processor->getGraphManager()->getNodeForId (nodeId)); }

        ZRKVrexInputNode& inputNode() { return node<ZRKVrexInputNode> (ZRKVrexNodeId::input); }
        ZRKVrexOutputNode& outputNode() { return node<ZRKVrexOutputNode> (ZRKVrexNodeId::output); }
        ZRKVrexProcessorNode& distortionNode() { return node<ZRKVrexProcessorNode> (ZRKVrexNodeId::processor); }
        juce::ValueTree& nodeState (int nodeId) { return processor->getParameterManager()->getNodeState (nodeId); }

        ZRKParameter& parameter (int kind) { return *processor->getParameterManager()->getParameter (kind); }
        void setPlain (int kind, float plain) { parameter (kind).setPlainValueNotifyingHost (plain); }
        void setNormalised (int kind, float value) { parameter (kind).setValueNotifyingHost (value); }

        /** Plays one block of a stereo buffer through the processor. */
        void play (juce::AudioBuffer<float>& buffer)
        {
            juce::MidiBuffer midi;
            processor->processBlock (buffer, midi);
        }

        /** Plays blocks of a sine of a frequency and level on both channels. */
        void playSine (int numBlocks, double frequency = 441.0, float level = 0.5f)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);

            for (int b = 0; b < numBlocks; ++b)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto t = static_cast<double> (phase++) / sampleRate;
                    const auto value = level * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * frequency * t));
                    buffer.setSample (0, i, value);
                    buffer.setSample (1, i, value);
                }

                play (buffer);
            }
        }

        /** Puts a display on the hand-driven clock. */
        void useClock (ZRKComponent& component) { component.setDisplayClock (clock); }

        /** One display frame at 60 per second. */
        void tick (int frames = 1) { clock.runDisplay (60.0, frames); }

        ZRKProcessorInterface* interface() { return processor.get(); }

        std::unique_ptr<VrexAudioProcessor> processor;
        ManualDisplayClock clock;
        juce::int64 phase = 0;
    };
}
