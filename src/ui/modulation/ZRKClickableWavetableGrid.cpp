/*
 * Converts between curve and pixel positions by scaling and offsetting with the drawing area, and
 * finds grid lines by testing each one in turn. Nothing is cached: the lines are worked out from
 * the area and counts on every call, so changed fields take effect at once.
 */
#include "ui/modulation/ZRKClickableWavetableGrid.h"

#include <cmath>

juce::Point<float> ZRKClickableWavetableGrid::toPixel (float x, float y) const noexcept
{
    return { area.getX() + area.getWidth() * x, area.getY() + area.getHeight() * y };
}

float ZRKClickableWavetableGrid::toCurveX (float pixelX) const noexcept
{
    // An area without width gives 0 instead of a division by zero. Results are not clamped: with
    // the area at x 10 and 200 wide, pixel 60 gives 0.25 and pixel 0 gives -0.05.
    return area.getWidth() > 0.0f ? (pixelX - area.getX()) / area.getWidth() : 0.0f;
}

float ZRKClickableWavetableGrid::toCurveY (float pixelY) const noexcept
{
    return area.getHeight() > 0.0f ? (pixelY - area.getY()) / area.getHeight() : 0.0f;
}

juce::Point<float> ZRKClickableWavetableGrid::toCurve (juce::Point<float> pixel) const noexcept
{
    return { toCurveX (pixel.x), toCurveY (pixel.y) };
}

float ZRKClickableWavetableGrid::columnWidth() const noexcept { return area.getWidth() / static_cast<float> (numColumns()); }
float ZRKClickableWavetableGrid::rowHeight() const noexcept { return area.getHeight() / static_cast<float> (numRows()); }
float ZRKClickableWavetableGrid::columnLine (int i) const noexcept { return area.getX() + static_cast<float> (i) * columnWidth(); }
float ZRKClickableWavetableGrid::rowLine (int j) const noexcept { return area.getY() + static_cast<float> (j) * rowHeight(); }

namespace
{
    /** The line (0 .. count) nearest to a value; a line replaces the best only when strictly closer, from a start distance. */
    template <typename Line>
    float nearestLine (float value, int count, float startDistance, Line&& line)
    {
        // Starting from the value itself means it comes back unchanged when no line is closer than
        // the start distance, as with a component size of 0.
        auto best = value, bestDistance = startDistance;

        // Includes count itself, because count cells have count + 1 lines. With lines at 10, 35
        // and 60, the value 47.5 is 12.5 from two of them and keeps 35, the first found.
        for (int i = 0; i <= count; ++i)
            if (const auto distance = std::abs (line (i) - value); distance < bestDistance)
            {
                best = line (i);
                bestDistance = distance;
            }

        return best;
    }
}

float ZRKClickableWavetableGrid::nearestColumnLine (float x) const noexcept
{
    return nearestLine (x, numColumns(), componentWidth, [this] (int i) { return columnLine (i); });
}

float ZRKClickableWavetableGrid::nearestRowLine (float y) const noexcept
{
    return nearestLine (y, numRows(), componentHeight, [this] (int j) { return rowLine (j); });
}

float ZRKClickableWavetableGrid::columnLineAtOrLeftOf (float x) const noexcept
{
    auto best = area.getX(), bestDistance = componentWidth;

    for (int i = 0; i <= numColumns(); ++i)
    {
        const auto line = columnLine (i);

        // A line exactly at x counts. With lines at 10, 35 and 60, x = 59 gives 35, x = 60 gives
        // 60, and x = 5 keeps the left edge, 10.
        if (line <= x && x - line < bestDistance)
        {
            best = line;
            bestDistance = x - line;
        }
    }

    return best;
}

juce::Point<float> ZRKClickableWavetableGrid::snap (juce::Point<float> pixel) const noexcept
{
    // The axes can be snapped separately because every column line crosses every row line.
    return { nearestColumnLine (pixel.x), nearestRowLine (pixel.y) };
}
