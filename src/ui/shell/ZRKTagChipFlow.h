#pragma once

#include <memory>
#include <vector>

#include "ui/controls/ZRKButton.h"

/**
    Lays tag chips out in rows like words in a paragraph: each chip as wide as its text in its
    style's font plus a margin, a new row when the chip's right edge would reach the wrap limit.
    Shared by the tag browser and the save view, which differ only in the numbers.
*/
struct ZRKTagChipFlow
{
    /** A chip's height, and its width beyond its text. */
    static constexpr int chipHeight = 20;
    static constexpr int textMargin = 20;

    /** A chip whose right edge would reach this x starts a new row. */
    int wrapLimit;

    /** From one row's top to the next. */
    int rowStep;

    /** Between neighbouring chips of a row. */
    int chipGap;

    /** The width a chip takes for its text. */
    static int chipWidth (ZRKButton& chip);

    /** Places the visible chips from (0, 0); returns the last row's top plus a chip's height (one chip's height for none). */
    int layout (const std::vector<std::unique_ptr<ZRKButton>>& chips) const;
};
