/*
 * Works out the panel's rectangle and row count in one pass: first the row limit and gap, then the
 * vertical position, dropping rows until the panel fits, and last the left edge.
 */
#include "ui/modulation/ZRKModMatrixPanelPlacement.h"

#include <cmath>

namespace
{
    /** Nearest integer, ties to even. */
    int roundToEven (float value) { return static_cast<int> (std::nearbyint (value)); }
}

ZRKModMatrixPanelPlacement ZRKModMatrixPanelPlacement::compute (juce::Point<int> viewSize, const Anchor& anchor)
{
    const int width = viewSize.x, height = viewSize.y;
    const auto& a = anchor.bounds;
    const int mostRows = anchor.matrixOrModulatorSelected ? maxRows : maxRowsForParameter;
    const int gap = anchor.outlineDrawn ? outlinedGap : plainGap;

    int rows = mostRows, top = outlinedTop;

    if (! (anchor.outlineDrawn && anchor.matrixOrModulatorSelected))
    {
        const bool above = a.getCentreY() >= static_cast<float> (height) / 2.0f;
        const auto topFor = [&] (int r) { return above ? roundToEven (a.getY()) - gap - heightForRows (r) : roundToEven (a.getBottom()) + gap; };
        const auto fits = [&] (int r) { return above ? topFor (r) >= verticalMargin : topFor (r) + heightForRows (r) <= height - verticalMargin; };

        rows = mostRows;

        // Example: height 600, anchor bottom 200, gap 8 give top 208; six rows would end at 570,
        // past the limit of 564, so five are kept, ending at 521.
        while (rows > 0 && ! fits (rows))
            --rows;

        top = topFor (rows);
    }

    const int centredLeft = anchor.outlineDrawn ? width / 2 - halfWidth : roundToEven (a.getCentreX()) - halfWidth;
    const int rightmost = width - widthWithMargin;
    // jlimit needs ordered limits, so a view narrower than 851 pixels takes the left margin
    // instead.
    const int left = rightmost < horizontalMargin ? horizontalMargin : juce::jlimit (horizontalMargin, rightmost, centredLeft);

    return { { left, top, panelWidth, heightForRows (rows) }, rows };
}
