#pragma once

#include <utility>

#include "graph/RenderingOp.h"

namespace HalvornAudio
{
    /** A render step that runs one small function (the slot clears, copies and mixes). */
    template <typename Function>
    class LambdaOp final : public RenderingOp
    {
    public:
        explicit LambdaOp (Function functionToRun) : function (std::move (functionToRun)) {}

        void perform (const GraphRenderContext& context) noexcept override { function (context); }

    private:
        Function function;
    };
}
