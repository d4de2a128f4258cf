#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where the matrix panel goes in the view and how many rows it shows, given the control that
    opened it (the anchor): below or above the anchor with as many rows as fit while 36 pixels stay
    free at the view's edge, or, opened from a drawn outline of the whole matrix or a modulator,
    at a fixed height with all six rows. Horizontally centred on the anchor (or the view) and kept
    24 pixels inside the view.
*/
struct ZRKModMatrixPanelPlacement
{
    /** What the placement depends on. */
    struct Anchor
    {
        juce::Rectangle<float> bounds;

        /** The anchor's outline holds a line or curve (the modulator handles and the matrix button draw one). */
        bool outlineDrawn = false;

        /** The whole matrix or a modulator is selected, rather than a parameter. */
        bool matrixOrModulatorSelected = false;
    };

    /** The panel rectangle (without its shadow margin) and its row count, 0 when not even one row fits. */
    juce::Rectangle<int> panel;
    int rows = 0;

    /** The placement in a view of a size. */
    static ZRKModMatrixPanelPlacement compute (juce::Point<int> viewSize, const Anchor& anchor);

    /** The panel height for a row count: the header and frame plus one row height per row. */
    static constexpr int heightForRows (int rowCount) noexcept { return headerHeight + rowHeight * rowCount; }

    static constexpr int panelWidth = 803;
    static constexpr int headerHeight = 68;
    static constexpr int rowHeight = 49;
    static constexpr int maxRows = 6;
    static constexpr int maxRowsForParameter = 4;

    /** Top of a panel opened from a drawn outline of the matrix or a modulator. */
    static constexpr int outlinedTop = 95;

    /** Space kept free at the view's top or bottom, and at its left and right. */
    static constexpr int verticalMargin = 36;
    static constexpr int horizontalMargin = 24;

    /** Distance from the panel's centre to its left edge, and the width kept right of its left edge. */
    static constexpr int halfWidth = 401;
    static constexpr int widthWithMargin = 827;

    /** Gap between anchor and panel: room for the connector when an outline is drawn. */
    static constexpr int outlinedGap = 64, plainGap = 8;
};
