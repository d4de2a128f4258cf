#include "ui/modulation/ZRKClickableWavetableGrid.h"

#include <cmath>

juce::Point<float> ZRKClickableWavetableGrid::toPixel (float x, float y) const noexcept
{
    return { area.getX() + area.getWidth() * x, area.getY() + area.getHeight() * y };
}

float ZRKClickableWavetableGrid::toCurveX (float pixelX) const noexcept
{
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

float ZRKClickableWavetableGrid::nearestColumnLine (float x) const noexcept
{
    auto best = x, bestDistance = componentWidth;

    for (int i = 0; i <= numColumns(); ++i)
        if (const auto distance = std::abs (columnLine (i) - x); distance < bestDistance)
        {
            best = columnLine (i);
            bestDistance = distance;
        }

    return best;
}

float ZRKClickableWavetableGrid::nearestRowLine (float y) const noexcept
{
    auto best = y, bestDistance = componentHeight;

    for (int j = 0; j <= numRows(); ++j)
        if (const auto distance = std::abs (rowLine (j) - y); distance < bestDistance)
        {
            best = rowLine (j);
            bestDistance = distance;
        }

    return best;
}

float ZRKClickableWavetableGrid::columnLineAtOrLeftOf (float x) const noexcept
{
    auto best = area.getX(), bestDistance = componentWidth;

    for (int i = 0; i <= numColumns(); ++i)
    {
        const auto line = columnLine (i);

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
    return { nearestColumnLine (pixel.x), nearestRowLine (pixel.y) };
}
