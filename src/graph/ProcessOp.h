#pragma once

#include <vector>

#include "graph/GraphNode.h"
#include "graph/RenderingOp.h"

namespace HalvornAudio
{
    /**
        Runs one node's processor on its slots: channel i of the processor's buffer is audio slot
        channels[i], its MIDI is MIDI slot midiSlot. A bypassed node gets processBlockBypassed
        (without the node's processor lock), a suspended one silence.
    */
    class ProcessOp final : public RenderingOp
    {
    public:
        /** channels may be shorter than numChannels: the rest read the silent slot 0. */
        ProcessOp (const GraphNode::Ptr& nodeToProcess, const std::vector<int>& channels, int numChannels, int midiSlot);

        void bindSlots (float* const* audioSlots, int maximumBlockSize) override;
        void perform (const GraphRenderContext& context) noexcept override;

    private:
        const GraphNode::Ptr node;
        juce::AudioProcessor& processor;
        std::vector<int> channelSlots;
        std::vector<float*> channelPointers;
        const int midiSlot;
        int maximumLength = 0;
        bool touchesSilentSlot = false;
        juce::AudioBuffer<float> buffer;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessOp)
    };
}
