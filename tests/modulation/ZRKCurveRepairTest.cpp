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

    CurveRepairPoints curveRepairMade (CurveRepairPoints points)
    {
        ZRKCurveRepair::makeValid (points);
        return points;
    }
}

TEST (ZRKCurveRepair, AnEditorCurveStaysAsItIsRampsIncluded)
{
    // A valid ramp whose ends differ in height: nothing to repair.
    const auto ramp = curveRepairPoints ({ { 0.0f, 1.0f, 0.0f, 1.0f, 0 }, { 0.5f, 0.5f, 0.2f, 0.9f, 0 }, { 1.0f, 0.0f, 0.75f, -0.4f, 0 } });
    const auto repaired = curveRepairMade (ramp);

    ASSERT_EQ (repaired.size(), ramp.size());

    for (int i = 0; i < ramp.size(); ++i)
    {
        EXPECT_EQ (repaired[i].x, ramp[i].x);
        EXPECT_EQ (repaired[i].y, ramp[i].y);
        EXPECT_EQ (repaired[i].controlX, ramp[i].controlX);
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
    EXPECT_EQ (repaired[1].controlY, ZRKCurveRepair::minControlY);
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

    CurveRepairPoints many;

    for (int i = 0; i < ZRKCurveRepair::maxPoints + 10; ++i)
        many.add ({ 0.5f, 0.5f, 0.5f, 0.5f, 0 });

    EXPECT_EQ (curveRepairMade (many).size(), ZRKCurveRepair::maxPoints);
}
