#pragma once

#include <vector>

#include "ui/foundation/ZRKShadowLayer.h"

/** The 32 built-in shadow looks that controls choose by number; any other number is no shadow. */
namespace ZRKShadowPresets
{
    /** Number of presets; owners pass this number for "no shadow". */
    inline constexpr int numPresets = 32;

    /** The layers of a preset in drawing order; none for a number outside 0 to numPresets - 1. */
    std::vector<ZRKShadowLayer> getLayers (int presetIndex);
}
