#pragma once

#include <memory>
#include <vector>

#include "graph/GraphNode.h"
#include "graph/RenderingOp.h"
#include "graph/ZRKBlockSplitter.h"

namespace HalvornAudio
{
    /**
        The flat form of the processing graph: operations that, run in order once per block, move
        audio and MIDI between numbered slots, run every node's processor once, delay paths of lower
        latency and mix inputs. Built complete off the audio thread; perform allocates nothing as long
        as the host block fits the prepared buffers and MIDI fits its reservations.
    */
    class GraphRenderSequence
    {
    public:
        using Context = GraphRenderContext;

        GraphRenderSequence() = default;
        ~GraphRenderSequence();

        /** Zeroes the first n samples of an audio slot. */
        void addClearChannelOp (int slot);
        /** Copies the first n samples of one audio slot over another. */
        void addCopyChannelOp (int sourceSlot, int destinationSlot);
        /** Adds the first n samples of one audio slot into another. */
        void addAddChannelOp (int sourceSlot, int destinationSlot);
        /** Empties a MIDI slot. */
        void addClearMidiBufferOp (int slot);
        /** Replaces a MIDI slot's events with another's (those at position 0 or later). */
        void addCopyMidiBufferOp (int sourceSlot, int destinationSlot);
        /** Adds one MIDI slot's events inside the block to another. */
        void addAddMidiBufferOp (int sourceSlot, int destinationSlot);
        /** Runs a node's processor on the given slots. */
        void addProcessOp (const GraphNode::Ptr& node, const std::vector<int>& channels, int numChannels, int midiSlot);
        /** Delays an audio slot by delaySamples. */
        void addDelayChannelOp (int slot, int delaySamples);
        /** Delays a MIDI slot's events by delaySamples. */
        void addDelayMidiOp (int slot, int delaySamples);

        /**
            Sizes every slot and the output buffer for blocks of blockSize samples and binds the ops to
            the slots. minimumOutputChannels lets the output buffer fit the host's channels from the start.
            Allocates: never on the audio thread.
        */
        void prepareBuffers (int blockSize, int minimumOutputChannels = 0);

        /** Shrinks the buffers; a released sequence is not performed again. */
        void releaseBuffers();

        /**
            Renders one host block in place; blocks longer than the prepared size are rendered in
            chunks of that size, with the MIDI each chunk produces returned at its position.
        */
        void perform (juce::AudioBuffer<float>& hostBuffer, juce::MidiBuffer& hostMidi, juce::AudioPlayHead* playHead) noexcept;

        /** Audio slots used by the ops, the silent slot 0 included. */
        int numBuffersNeeded = 0;

        /** MIDI slots used by the ops, slot 0 included. */
        int numMidiBuffersNeeded = 0;

        /** The host's audio of the block being performed; read by the audio input node. */
        const juce::AudioBuffer<float>* inputBuffer = nullptr;

        /** The host's MIDI of the block being performed; read by the MIDI input node. */
        const juce::MidiBuffer* midiInput = nullptr;

        /** Collects what the audio output nodes write during a block. */
        juce::AudioBuffer<float> outputBuffer;

        /** Collects what the MIDI output node writes during a block. */
        juce::MidiBuffer midiOutput;

    private:
        /** Room reserved in each MIDI buffer so that ordinary event traffic never reallocates. */
        static constexpr int reservedMidiBytes = 512;

        template <typename Function>
        void _createOp (Function function);

        void _performBlock (juce::AudioBuffer<float>& hostBuffer, juce::MidiBuffer& hostMidi, juce::AudioPlayHead* playHead) noexcept;

        juce::AudioBuffer<float> renderingBuffer;
        std::vector<juce::MidiBuffer> midiSlots;
        ZRKBlockSplitter blockSplitter;
        std::vector<std::unique_ptr<RenderingOp>> ops;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphRenderSequence)
    };
}
