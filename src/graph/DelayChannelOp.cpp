#include "graph/DelayChannelOp.h"

#include <algorithm>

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
        auto* stored = line.data();
        const auto length = static_cast<int> (line.size());

        // Each sample goes into the line one step behind the reading position (at it for a delay
        // of 0); the loop runs in stretches where neither position wraps.
        for (int done = 0; done < context.numSamples;)
        {
            const auto run = std::min ({ context.numSamples - done, length - readIndex, length - writeIndex });
            auto* samples = data + done;

            for (int i = 0; i < run; ++i)
            {
                stored[writeIndex + i] = samples[i];
                samples[i] = stored[readIndex + i];
            }

            readIndex += run;
            writeIndex += run;
            done += run;

            if (readIndex == length)
                readIndex = 0;

            if (writeIndex == length)
                writeIndex = 0;
        }
    }
}
