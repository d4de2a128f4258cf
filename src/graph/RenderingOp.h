#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace HalvornAudio
{
    /** What every operation of a render sequence works on during one block. */
    struct GraphRenderContext
    {
        /** Audio slot k is audioSlots[k]; slot 0 is the shared silent slot. */
        float* const* audioSlots = nullptr;

        /** MIDI slot k is midiSlots[k]. */
        juce::MidiBuffer* midiSlots = nullptr;

        juce::AudioPlayHead* playHead = nullptr;

        int numSamples = 0;
    };

    /** One step of a render sequence, performed once per block in the sequence's order. */
    class RenderingOp
    {
    public:
        virtual ~RenderingOp() = default;

        /**
            Called once the sequence's slot buffers are sized (off the audio thread), so that an op can
            bind to the slots before its first block.
        */
        virtual void bindSlots (float* const* /*audioSlots*/, int /*maximumBlockSize*/) {}

        virtual void perform (const GraphRenderContext& context) noexcept = 0;
    };
}
