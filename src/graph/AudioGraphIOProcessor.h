#pragma once

#include "graph/AudioProcessorGraph.h"

namespace HalvornAudio
{
    /**
        The processor of the graph's edge nodes: hands the host's audio or MIDI of a block into the
        graph, or collects the graph's audio or MIDI result. Works only inside its own graph's render
        sequence; its channel counts follow the graph's whenever the graph hands itself over.
    */
    class AudioProcessorGraph::AudioGraphIOProcessor final : public juce::AudioPluginInstance
    {
    public:
        /** Which edge of the graph the processor stands for; fixed at creation. */
        enum IODeviceType
        {
            audioInputNode = 0,
            audioOutputNode = 1,
            midiInputNode = 2,
            midiOutputNode = 3
        };

        explicit AudioGraphIOProcessor (IODeviceType deviceType);
        ~AudioGraphIOProcessor() override;

        IODeviceType getType() const noexcept { return type; }

        /** Attaches the processor to its graph and takes the graph's channel counts. */
        void setParentGraph (AudioProcessorGraph* newGraph);

        const juce::String getName() const override;
        void fillInPluginDescription (juce::PluginDescription& description) const override;

        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
        using juce::AudioPluginInstance::processBlock;

        bool acceptsMidi() const override { return type == midiOutputNode; }
        bool producesMidi() const override { return type == midiInputNode; }

        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        double getTailLengthSeconds() const override { return 0.0; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 0; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}

    private:
        const IODeviceType type;
        AudioProcessorGraph* graph = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioGraphIOProcessor)
    };
}
