#pragma once

#include <cstdint>

/** One layer of a soft shadow: a blurred copy of an outline, behind it (outer) or inside it (inner). */
struct ZRKShadowLayer
{
    /** Shadow colour with its alpha, as ARGB. */
    std::uint32_t colour = 0;

    /** Offset of the shadow from the outline, in pixels. */
    std::int32_t offsetX = 0, offsetY = 0;

    /** Stack Blur radius in pixels. */
    std::int32_t blurRadius = 0;

    /** Grows (outer layers) or shrinks (inner layers) the outline before blurring. */
    std::int32_t spread = 0;

    /** True: drawn inside the outline; false: behind and around it. */
    bool inner = false;
};
