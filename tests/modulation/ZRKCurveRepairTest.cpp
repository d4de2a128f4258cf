/*
 * Checks the repair of curve points, both for a whole array, which makeValid changes in place, and
 * for a single segment, whose control height keepSegmentInside limits. The leading values of a
 * point are x, y, controlX and controlY, and the control pair bends the segment that ends at that
 * point. Whole-curve tests send hand-written points through two small helpers and look at the copy
 * that comes back. The single-segment test samples the quadratic itself, so it does not lean on
 * the repair's own arithmetic.
 */
#include <algorithm>
#include <initializer_list>
#include <limits>

#include <gtest/gtest.h>

#include "modulation/ZRKCurveRepair.h"

namespace
{
    using CurveRepairPoint = ZRKClickableWavetableCurve;
    using CurveRepairPoints = juce::Array<CurveRepairPoint>;

    CurveRepairPoints curveRepairPoints (std::initializer_list<CurveRepairPoint> list)
    {
        CurveRepairPoints points;

        for (const auto& point : list)
            points.add (point);

        return points;
    }

    // Takes the array by value, so makeValid changes this copy only and a test can still compare
    // with the points it passed in.
    CurveRepairPoints curveRepairMade (CurveRepairPoints points)
    {
        ZRKCurveRepair::makeValid (points);
        return points;
    }
}

TEST (ZRKCurveRepair, AnEditorCurveStaysAsItIsRampsIncluded)
{
    // A valid ramp whose ends differ in height, its last segment bulging to just inside the top: nothing to repair.
    const auto ramp = curveRepairPoints ({ { 0.0f, 1.0f, 0.0f, 1.0f, 0 }, { 0.5f, 0.5f, 0.2f, 0.9f, 0 }, { 1.0f, 0.0f, 0.75f, -0.0f, 0 } });
    const auto repaired = curveRepairMade (ramp);

    ASSERT_EQ (repaired.size(), ramp.size());

    for (int i = 0; i < ramp.size(); ++i)
    {
        EXPECT_EQ (repaired[i].x, ramp[i].x);
        EXPECT_EQ (repaired[i].y, ramp[i].y);
        EXPECT_EQ (repaired[i].controlX, ramp[i].controlX);
        // The comparisons are exact, so even a rounding step in the repair would fail. Only the
        // sign of the -0.0 is left open, as it equals 0.0.
        EXPECT_EQ (repaired[i].controlY, ramp[i].controlY);
    }
}

TEST (ZRKCurveRepair, PointsAreSortedKeepingTheOrderOfEqualXAndVerticalStepsAreStraight)
{
    const auto repaired = curveRepairMade (curveRepairPoints ({ { 0.6f, 0.9f, 0.5f, 0.5f, 0 }, { 0.0f, 0.5f, 0.0f, 0.5f, 0 },
                                                                   { 0.6f, 0.1f, 0.9f, 5.0f, 0 }, { 0.9f, 0.5f, 0.7f, 0.5f, 0 } }));

    ASSERT_EQ (repaired.size(), 4);
    EXPECT_EQ (repaired[1].y, 0.9f); // the first of the two points at 0.6 stays first
    EXPECT_EQ (repaired[2].y, 0.1f);
    EXPECT_EQ (repaired[2].controlX, 0.6f); // the vertical step between them is straight
    // 0.5 is halfway between the heights 0.9 and 0.1; the given control of 0.9, 5.0 is dropped.
    EXPECT_EQ (repaired[2].controlY, 0.5f);
    EXPECT_EQ (repaired[3].x, 1.0f);        // the last point ends the cycle
    EXPECT_EQ (repaired[3].controlX, 0.7f);
}

TEST (ZRKCurveRepair, OutOfRangeAndNonNumberValuesComeInside)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto repaired = curveRepairMade (curveRepairPoints ({ { 0.2f, nan, nan, nan, 0 }, { 3.0f, -2.0f, 1.0e30f, -1.0e30f, 0 } }));

    ASSERT_EQ (repaired.size(), 2);
    EXPECT_EQ (repaired[0].x, 0.0f);
    EXPECT_EQ (repaired[0].y, 0.0f);
    EXPECT_EQ (repaired[1].x, 1.0f);
    EXPECT_EQ (repaired[1].y, 0.0f);
    EXPECT_EQ (repaired[1].controlX, 1.0f);
    EXPECT_EQ (repaired[1].controlY, 0.0f); // both ends at the top: the segment may not bulge above it
}

TEST (ZRKCurveRepair, EachSegmentIsKeptInsideTheBoxJustTouchingTheEdgeItWasPulledTo)
{
    // Against the segment itself, sampled in double precision: its extreme heights after the repair.
    const auto extent = [] (float startY, float controlY, float endY)
    {
        // Both start outside 0..1 on the wrong side, so the first sample, which is startY,
        // replaces them.
        double lowest = 2.0, highest = -1.0;

        for (int step = 0; step <= 20000; ++step)
        {
            const auto t = step / 20000.0;
            const auto y = (1 - t) * (1 - t) * startY + 2 * t * (1 - t) * controlY + t * t * endY;
            lowest = std::min (lowest, y);
            highest = std::max (highest, y);
        }

        return std::pair (lowest, highest);
    };

    for (const auto startY : { 0.0f, 0.2f, 0.5f, 1.0f })
        for (const auto endY : { 0.0f, 0.7f, 1.0f })
            for (const auto controlY : { -5.0f, -0.3f, 0.5f, 1.4f, 5.0f })
            {
                SCOPED_TRACE (juce::String (startY) + " " + juce::String (controlY) + " " + juce::String (endY));
                const auto kept = ZRKCurveRepair::keepSegmentInside (startY, controlY, endY);
                const auto [lowest, highest] = extent (startY, kept, endY);
                EXPECT_GE (lowest, -1e-5);
                EXPECT_LE (highest, 1.0 + 1e-5);

                const auto [lowestBefore, highestBefore] = extent (startY, controlY, endY);

                // The segment decides, not the control alone: from 0.2 to 0.0 a control of 1.4
                // peaks near 0.75 and must stay. From 0.0 to 0.0 the peak is half the control, so
                // 5.0 would reach 2.5 and has to come down to about 2.0.
                if (lowestBefore >= 0.0 && highestBefore <= 1.0)
                    EXPECT_EQ (kept, controlY) << "a segment inside is left as it is";
                else
                    EXPECT_NEAR (highestBefore > 1.0 ? highest : lowest, highestBefore > 1.0 ? 1.0 : 0.0, 1e-4) << "it just touches the edge";
            }
}

TEST (ZRKCurveRepair, OnePointBecomesAFlatLineAndAnEmptyOrOverlongCurveIsKeptOrCut)
{
    const auto flat = curveRepairMade (curveRepairPoints ({ { 0.4f, 0.25f, 0.1f, 0.25f, 0 } }));
    ASSERT_EQ (flat.size(), 2);
    EXPECT_EQ (flat[0].x, 0.0f);
    EXPECT_EQ (flat[1].x, 1.0f);
    EXPECT_EQ (flat[0].y, 0.25f);
    EXPECT_EQ (flat[1].y, 0.25f);

    EXPECT_TRUE (curveRepairMade ({}).isEmpty());

    // All points are equal, so the expected size also shows that points sharing an x are not
    // merged, only cut off beyond maxPoints.
    CurveRepairPoints many;

    for (int i = 0; i < ZRKCurveRepair::maxPoints + 10; ++i)
        many.add ({ 0.5f, 0.5f, 0.5f, 0.5f, 0 });

    EXPECT_EQ (curveRepairMade (many).size(), ZRKCurveRepair::maxPoints);
}
