#include "graph/DelayChannelOp.h"

namespace HalvornAudio
{
    DelayChannelOp::DelayChannelOp (int slotToDelay, int delaySamples)
        : slot (slotToDelay),
          line (static_cast<size_t> (juce::jmax (0, delaySamples) + 1), 0.0f),
          writeIndex (juce::jmax (0, delaySamples))
    {
    }

    void DelayChannelOp::perform (const GraphRenderContext& context) noexcept
    {
        auto* data = context.audioSlots[slot];
        const auto length = static_cast<int> (line.size());

        for (int i = 0; i < context.numSamples; ++i)
        {
            line[static_cast<size_t> (writeIndex)] = data[i];
            data[i] = line[static_cast<size_t> (readIndex)];

            if (++readIndex == length)
                readIndex = 0;

            if (++writeIndex == length)
                writeIndex = 0;
        }
    }
}
