#include "modulation/ZRKCurveRepair.h"

#include <algorithm>
#include <cmath>

namespace
{
    float curveRepairClamp (float value, float low, float high)
    {
        return std::isfinite (value) ? std::clamp (value, low, high) : 0.0f;
    }

    void curveRepairStraighten (const ZRKClickableWavetableCurve& start, ZRKClickableWavetableCurve& end)
    {
        end.controlX = 0.5f * (start.x + end.x);
        end.controlY = 0.5f * (start.y + end.y);
    }
}

void ZRKCurveRepair::makeValid (juce::Array<ZRKClickableWavetableCurve>& points)
{
    if (points.isEmpty())
        return;

    if (points.size() > maxPoints)
        points.removeRange (maxPoints, points.size() - maxPoints);

    for (auto& point : points)
    {
        point.x = curveRepairClamp (point.x, 0.0f, 1.0f);
        point.y = curveRepairClamp (point.y, 0.0f, 1.0f);
        point.controlX = curveRepairClamp (point.controlX, 0.0f, 1.0f);
        point.controlY = curveRepairClamp (point.controlY, minControlY, maxControlY);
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

    for (int k = 1; k < points.size(); ++k)
    {
        const auto& start = points.getReference (k - 1);
        auto& end = points.getReference (k);

        if (start.x == end.x)
            curveRepairStraighten (start, end);
        else
            end.controlX = std::clamp (end.controlX, start.x, end.x);
    }
}
