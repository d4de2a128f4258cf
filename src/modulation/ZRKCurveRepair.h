#pragma once

#include <juce_core/juce_core.h>

#include "modulation/ZRKClickableWavetableCurve.h"

/**
    Makes any drawn curve one the editor could have drawn, wherever a curve enters: a stored
    state, a curve preset, the editor's own edits. Points that are not numbers read as 0; end
    points and control x lie in 0..1, in x order (points of equal x keep their order), the first
    at x 0 and the last at x 1; each control x lies between its segment's ends, a vertical
    segment is straight, and each segment stays inside the curve's box: its control y is brought
    to the nearest height at which the drawn segment just touches 0 or 1 (keepSegmentInside). A
    single point becomes a flat line through its height; a curve longer than the table is cut.
    The ends keep their own heights: ramps start and end apart.
*/
namespace ZRKCurveRepair
{
    /** The most points a curve keeps: one per table sample. */
    inline constexpr int maxPoints = 2048;

    /**
        The control heights a segment whose ends lie in 0..1 can have at all and still stay inside
        0..1: -1 when both ends are at the bottom, 2 when both are at the top.
    */
    inline constexpr float minControlY = -1.0f;
    inline constexpr float maxControlY = 2.0f;

    /**
        The control y of a quadratic segment from height startY to endY (both in 0..1) brought to
        the nearest value whose drawn segment stays within 0..1. The segment's extreme height is
        (startY * endY - c^2) / (startY + endY - 2c), so it touches 0 at c = -sqrt (startY * endY)
        and 1 at c = 1 + sqrt ((1 - startY) * (1 - endY)). The heights of a segment do not depend
        on its x, so this holds whatever the segment's width.
    */
    float keepSegmentInside (float startY, float controlY, float endY);

    /** Repairs the points in place. An empty curve stays empty (the table then keeps its samples). */
    void makeValid (juce::Array<ZRKClickableWavetableCurve>& points);
}
