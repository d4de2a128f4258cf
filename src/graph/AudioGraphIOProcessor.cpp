/*
 * Connects a graph's external audio and MIDI with the nodes inside it. Each processor has one of
 * four roles, fixed at construction, and setParentGraph derives its channel layout from the graph.
 * During rendering, processBlock moves data between the node's own buffers and the graph's current
 * render sequence, so a parent graph with a sequence must be set before it runs.
 */
#include "graph/AudioGraphIOProcessor.h"

namespace HalvornAudio
{
    namespace
    {
        /** The 31-multiplier hash of a name's code points, in wrapping 32-bit arithmetic. */
        int nameHash (const juce::String& name)
        {
            // Unsigned, because overflow then wraps, where signed overflow would be undefined. The
            // name "ab" gives 97 * 31 + 98 = 3105.
            juce::uint32 hash = 0;

            for (auto text = name.getCharPointer(); ! text.isEmpty();)
                hash = hash * 31u + static_cast<juce::uint32> (text.getAndAdvance());

            return static_cast<int> (hash);
        }
    }

    AudioProcessorGraph::AudioGraphIOProcessor::AudioGraphIOProcessor (IODeviceType deviceType) : type (deviceType)
    {
    }

    AudioProcessorGraph::AudioGraphIOProcessor::~AudioGraphIOProcessor() = default;

    void AudioProcessorGraph::AudioGraphIOProcessor::setParentGraph (AudioProcessorGraph* newGraph)
    {
        graph = newGraph;

        // Detaching keeps the last channel layout.
        if (graph == nullptr)
            return;

        // Directions are mirrored: what enters the graph leaves its input node. With 2 graph
        // inputs and 4 outputs, the audio input node gets 0 in and 2 out, the audio output node 4
        // in and 0 out, and the MIDI nodes no channels.
        setPlayConfigDetails (type == audioOutputNode ? graph->getTotalNumOutputChannels() : 0,
                              type == audioInputNode ? graph->getTotalNumInputChannels() : 0,
                              getSampleRate(),
                              getBlockSize());
        updateHostDisplay();
    }

    const juce::String AudioProcessorGraph::AudioGraphIOProcessor::getName() const
    {
        switch (type)
        {
            case audioInputNode: return "Audio Input";
            case audioOutputNode: return "Audio Output";
            case midiInputNode: return "MIDI Input";
            case midiOutputNode: return "MIDI Output";
        }

        return {};
    }

    void AudioProcessorGraph::AudioGraphIOProcessor::fillInPluginDescription (juce::PluginDescription& description) const
    {
        description.name = getName();
        description.category = "I/O devices";
        description.pluginFormatName = "Internal";
        description.manufacturerName = "JUCE";
        description.version = "1.0";
        description.isInstrument = false;
        // The id follows from the name alone, so changing a string in getName changes the id too.
        description.uniqueId = nameHash (description.name);
        description.deprecatedUid = description.uniqueId;

        description.numInputChannels = getTotalNumInputChannels();
        description.numOutputChannels = getTotalNumOutputChannels();

        // Asks the graph again, as its channel count may have changed since setParentGraph set
        // this node's layout.
        if (graph != nullptr && type == audioOutputNode)
            description.numInputChannels = graph->getTotalNumOutputChannels();

        if (graph != nullptr && type == audioInputNode)
            description.numOutputChannels = graph->getTotalNumInputChannels();
    }

    void AudioProcessorGraph::AudioGraphIOProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
    {
        jassert (graph != nullptr && graph->renderSequence != nullptr);
        auto& sequence = *graph->renderSequence;
        const auto numSamples = buffer.getNumSamples();

        switch (type)
        {
            case audioInputNode:
                // Without an input buffer the node's buffer stays as it came.
                if (const auto* input = sequence.inputBuffer)
                {
                    // Only channels present on both sides are copied; surplus channels of the
                    // node's buffer keep their contents.
                    for (int ch = juce::jmin (buffer.getNumChannels(), input->getNumChannels()); --ch >= 0;)
                        buffer.copyFrom (ch, 0, *input, ch, 0, numSamples);
                }
                break;

            case audioOutputNode:
                if (numSamples > 0)
                {
                    // Adds rather than copies, so several output nodes in one graph are mixed
                    // together.
                    for (int ch = juce::jmin (buffer.getNumChannels(), sequence.outputBuffer.getNumChannels()); --ch >= 0;)
                        sequence.outputBuffer.addFrom (ch, 0, buffer, ch, 0, numSamples);
                }
                break;

            case midiInputNode:
                // Takes the events at positions 0 to numSamples - 1, with their timing unchanged,
                // and merges them with those already in the buffer.
                if (const auto* input = sequence.midiInput)
                    midiMessages.addEvents (*input, 0, numSamples, 0);
                break;

            case midiOutputNode:
                sequence.midiOutput.addEvents (midiMessages, 0, numSamples, 0);
                break;
        }
    }
}
