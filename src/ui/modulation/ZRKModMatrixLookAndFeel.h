#pragma once

#include "ui/foundation/ZRKLookAndFeel.h"

/**
    The look of the matrix list: the editor's look with a slim scroll bar whose track, with its
    two inner shadows, is drawn once per scroll bar and then only copied from the image cache.
*/
class ZRKModMatrixLookAndFeel : public ZRKLookAndFeel
{
public:
    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollBar, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    /** A colour under the mouse (the thumb, the skew curve): a fifth of the way to white, alpha kept. */
    static juce::Colour lightenedForHover (juce::Colour thumb);

    static constexpr float trackCorner = 3.5f, thumbCorner = 2.5f;
};
