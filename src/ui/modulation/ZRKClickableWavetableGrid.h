#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The geometry of a curve editor: its drawing area, in which curve coordinates 0..1 are mapped
    (y grows downwards), the component's size and the grid counts. Maps between curve and pixel
    coordinates and finds grid lines; a count below 1 is taken as 1.
*/
struct ZRKClickableWavetableGrid
{
    juce::Rectangle<float> area;
    float componentWidth = 0.0f, componentHeight = 0.0f;
    int columns = 1, rows = 1;

    /** The pixel of a curve position. */
    juce::Point<float> toPixel (float x, float y) const noexcept;

    /** The curve position of a pixel. */
    juce::Point<float> toCurve (juce::Point<float> pixel) const noexcept;
    float toCurveX (float pixelX) const noexcept;
    float toCurveY (float pixelY) const noexcept;

    /** The width of one column and the height of one row in pixels. */
    float columnWidth() const noexcept;
    float rowHeight() const noexcept;

    /** The pixel x of vertical line i (0 .. columns) and the pixel y of horizontal line j (0 .. rows). */
    float columnLine (int i) const noexcept;
    float rowLine (int j) const noexcept;

    /** The vertical line nearest to x; on a tie the one further left. */
    float nearestColumnLine (float x) const noexcept;

    /** The horizontal line nearest to y; on a tie the one further up. */
    float nearestRowLine (float y) const noexcept;

    /** The nearest vertical line at or left of x; the area's left edge when none is. */
    float columnLineAtOrLeftOf (float x) const noexcept;

    /** The nearest grid intersection. */
    juce::Point<float> snap (juce::Point<float> pixel) const noexcept;

    /** The number of columns and rows used: the counts, at least 1. */
    int numColumns() const noexcept { return juce::jmax (1, columns); }
    int numRows() const noexcept { return juce::jmax (1, rows); }
};
