#pragma once

#include <juce_core/juce_core.h>

#include "modulation/ZRKClickableWavetableCurve.h"
#include "ui/modulation/ZRKClickableWavetableGrid.h"

/**
    The shapes of the curve editor's shape tool: each replaces the points of the grid cell under
    a position with a ready-made shape, scaled between the cell's vertical lines and between a
    level row and the bottom of the drawing area. Modes 1 to numShapes; any other mode draws
    nothing.
*/
namespace ZRKClickableWavetableShapes
{
    /** The cursor modes of the shapes are 1 .. numShapes. */
    inline constexpr int numShapes = 19;

    /** The modes whose cell width is the drawing area's column instead of the component's. */
    inline constexpr int halfStepLeft = 4, halfStepRight = 5;

    /**
        Draws the shape of a mode with an amount (0..1) into the cell under a pixel position,
        snapping the level row to the grid when asked. Returns the level row's y (0..1), or -1
        when the mode is not a shape. The points are left for the caller to sanitise and commit.
    */
    float draw (int mode, float amount, juce::Point<float> position, bool snapping,
                const ZRKClickableWavetableGrid& grid, juce::Array<ZRKClickableWavetableCurve>& points);
}
