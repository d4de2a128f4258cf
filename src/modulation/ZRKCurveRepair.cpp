/*
 * Repairs a curve in passes whose order matters: each point is clamped by itself, then the points
 * are sorted, and last each control point is fitted to the segment between its neighbours. The
 * clamp comes first because the sort needs x values free of NaN and the square roots in
 * keepSegmentInside need heights in 0..1. A control point that is not finite crosses the sort as a
 * NaN mark and is resolved once its segment's start is known.
 */
#include "modulation/ZRKCurveRepair.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    float curveRepairClamp (float value, float low, float high)
    {
        return std::isfinite (value) ? std::clamp (value, low, high) : 0.0f;
    }

    void curveRepairStraighten (const ZRKClickableWavetableCurve& start, ZRKClickableWavetableCurve& end)
    {
        // With the control point midway between the ends, the quadratic terms cancel and the
        // segment is a straight line.
        end.controlX = 0.5f * (start.x + end.x);
        end.controlY = 0.5f * (start.y + end.y);
    }
}

float ZRKCurveRepair::keepSegmentInside (float startY, float controlY, float endY)
{
    // With both ends at 0.25, lowest is -0.25 and highest is 1 + 0.75 = 1.75, so a control height
    // of 1.9 comes back as 1.75.
    const auto lowest = -std::sqrt (startY * endY);
    const auto highest = 1.0f + std::sqrt ((1.0f - startY) * (1.0f - endY));
    return std::clamp (controlY, lowest, highest);
}

void ZRKCurveRepair::makeValid (juce::Array<ZRKClickableWavetableCurve>& points)
{
    if (points.isEmpty())
        return;

    // The cut comes before the sort, so it drops the last points in array order, not those with
    // the largest x.
    if (points.size() > maxPoints)
        points.removeRange (maxPoints, points.size() - maxPoints);

    for (auto& point : points)
    {
        point.x = curveRepairClamp (point.x, 0.0f, 1.0f);
        point.y = curveRepairClamp (point.y, 0.0f, 1.0f);

        // A control point that is not a number makes its segment straight (below, once sorted).
        const auto controlIsNumber = std::isfinite (point.controlX) && std::isfinite (point.controlY);
        point.controlX = controlIsNumber ? std::clamp (point.controlX, 0.0f, 1.0f) : std::numeric_limits<float>::quiet_NaN();
        point.controlY = controlIsNumber ? std::clamp (point.controlY, minControlY, maxControlY) : std::numeric_limits<float>::quiet_NaN();
    }

    if (points.size() == 1)
    {
        auto end = points.getFirst();
        end.x = 1.0f;
        points.add (end);
    }

    std::stable_sort (points.begin(), points.end(), [] (const auto& a, const auto& b) { return a.x < b.x; });
    points.getReference (0).x = 0.0f;
    points.getReference (points.size() - 1).x = 1.0f;

    // The first point starts the curve: its control point shapes no segment.
    if (auto& first = points.getReference (0); std::isnan (first.controlX))
    {
        first.controlX = first.x;
        first.controlY = first.y;
    }

    for (int k = 1; k < points.size(); ++k)
    {
        const auto& start = points.getReference (k - 1);
        auto& end = points.getReference (k);

        if (start.x == end.x || std::isnan (end.controlX))
            curveRepairStraighten (start, end);
        else
            end.controlX = std::clamp (end.controlX, start.x, end.x);

        end.controlY = keepSegmentInside (start.y, end.controlY, end.y);
    }
}
