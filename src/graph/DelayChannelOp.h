#pragma once

#include <vector>

#include "graph/RenderingOp.h"

namespace HalvornAudio
{
    /** Delays one audio slot by a fixed number of samples, starting from silence; the line keeps its state from block to block. */
    class DelayChannelOp final : public RenderingOp
    {
    public:
        DelayChannelOp (int slotToDelay, int delaySamples);

        void perform (const GraphRenderContext& context) noexcept override;

    private:
        const int slot;
        std::vector<float> line;
        int readIndex = 0;
        int writeIndex;
    };
}
