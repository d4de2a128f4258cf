/*
 * Decides which window scales are allowed and which display they are measured against. Nothing is
 * stored: the editor passes in sizes and areas, and uses the display index to find the usable area
 * that the fit tests need.
 */
#include "ui/shell/ZRKEditorScaling.h"

#include <cmath>
#include <limits>

// With a wanted 1.3, a design of 1000 by 800 and a usable 1920 by 1040, the height allows 1.235,
// so 1.25 is passed over and 1.1 wins.
double ZRKEditorScaling::snapScaleFactor (double wantedScale, std::optional<juce::Rectangle<int>> usableArea,
                                          int baseWidth, int baseHeight)
{
    auto bestDistance = std::numeric_limits<double>::max();
    // Stays at the smallest step when nothing fits.
    size_t chosen = 0;

    for (size_t i = 0; i < scaleSteps.size(); ++i)
    {
        const auto step = scaleSteps[i];
        const auto distance = std::abs (wantedScale - step);

        // Strictly less, so for 1.625 the earlier 1.5 beats the equally near 1.75.
        if (! (distance < bestDistance))
            continue;

        auto limit = juce::jmin (largestScaleWithoutDisplay, step);

        if (usableArea.has_value())
            limit = juce::jmin (fitHeightShare * usableArea->getHeight() / baseHeight,
                                fitWidthShare * usableArea->getWidth() / baseWidth,
                                step);

        // The limit never exceeds the step, so the step fits when the limit did not fall below it.
        if (! (limit < step))
        {
            chosen = i;
            bestDistance = distance;
        }
    }

    return scaleSteps[chosen];
}

bool ZRKEditorScaling::isUsableScale (const juce::var& storedScale)
{
    // Number parsing stops at the first foreign character, so "1.5abc" would otherwise pass as
    // 1.5.
    if (storedScale.isString() && ! storedScale.toString().trim().containsOnly ("0123456789.-+eE"))
        return false;

    // Keeps out booleans, which would convert to 0 or 1.
    if (! (storedScale.isString() || storedScale.isDouble() || storedScale.isInt() || storedScale.isInt64()))
        return false;

    const auto scale = static_cast<double> (storedScale);
    return std::isfinite (scale) && scale >= smallestScale && scale <= largestScale;
}

bool ZRKEditorScaling::exceedsDisplay (juce::Rectangle<int> editorSize, juce::Rectangle<int> usableArea)
{
    return editorSize.getWidth() > fitWidthShare * usableArea.getWidth()
        || editorSize.getHeight() > fitHeightShare * usableArea.getHeight();
}

int ZRKEditorScaling::findDisplayIndex (juce::Rectangle<int> editorScreenBounds, const juce::Array<juce::Rectangle<int>>& totalAreas)
{
    const juce::Point<int> centre (editorScreenBounds.getX() + editorScreenBounds.getWidth() / 2,
                                   editorScreenBounds.getY() + editorScreenBounds.getHeight() / 2);

    for (int i = 0; i < totalAreas.size(); ++i)
        if (totalAreas.getReference (i).contains (centre))
            return i;

    int nearest = -1;
    auto nearestDistance = std::numeric_limits<int>::max();

    for (int i = 0; i < totalAreas.size(); ++i)
    {
        // Cutting off the fraction makes 500.2 and 500.9 a tie, which the later display wins.
        const auto distance = static_cast<int> (totalAreas.getReference (i).getCentre().getDistanceFrom (centre));

        if (distance <= nearestDistance)
        {
            nearest = i;
            nearestDistance = distance;
        }
    }

    return nearest;
}
