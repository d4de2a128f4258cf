#pragma once

#include <juce_core/juce_core.h>

#include "modulation/ZRKClickableWavetableCurve.h"

/**
    Makes any drawn curve one the editor could have drawn, wherever a curve enters: a stored
    state, a curve preset, the editor's own edits. Points that are not numbers read as 0; end
    points and control x lie in 0..1, in x order (points of equal x keep their order), the first
    at x 0 and the last at x 1; each control x lies between its segment's ends, a vertical
    segment is straight, and a control y stays where the segment's middle can still be inside
    0..1. A single point becomes a flat line through its height; a curve longer than the table
    is cut. The ends keep their own heights: ramps start and end apart.
*/
namespace ZRKCurveRepair
{
    /** The most points a curve keeps: one per table sample. */
    inline constexpr int maxPoints = 2048;

    /** The control heights a segment whose ends lie in 0..1 can have and still pass through 0..1 at its middle. */
    inline constexpr float minControlY = -1.0f;
    inline constexpr float maxControlY = 2.0f;

    /** Repairs the points in place. An empty curve stays empty (the table then keeps its samples). */
    void makeValid (juce::Array<ZRKClickableWavetableCurve>& points);
}
