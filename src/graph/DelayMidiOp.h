#pragma once

#include "graph/RenderingOp.h"

namespace HalvornAudio
{
    /** Delays the events of one MIDI slot by a fixed number of samples, carrying them across block boundaries. */
    class DelayMidiOp final : public RenderingOp
    {
    public:
        DelayMidiOp (int slotToDelay, int delaySamples);

        void perform (const GraphRenderContext& context) noexcept override;

    private:
        /** Room reserved in each buffer at creation so that ordinary event traffic never reallocates. */
        static constexpr int reservedBytes = 512;

        const int slot;
        const int delay;
        juce::MidiBuffer pending, scratch;
    };
}
