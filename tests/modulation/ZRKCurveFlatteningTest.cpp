#include <limits>

#include <gtest/gtest.h>

#include "modulation/ZRKCurveFlattening.h"

TEST (ZRKCurveFlattening, StepsStayBoundedForAnyBend)
{
    struct Case { double bend; int steps; };
    const Case cases[] {
        { 0.0, 1 },
        { 4.0e-9, 1 },                                           // one chord already within tolerance
        { 4.0, 31623 },                                          // the largest bend of a curve inside 0..1
        { 2.0e8, ZRKCurveFlattening::maxSteps },                 // a control y of 1e8: 2.2e8 chords unbounded
        { 1.0e30, ZRKCurveFlattening::maxSteps },                // beyond int: never converted unclamped
        { std::numeric_limits<double>::infinity(), ZRKCurveFlattening::maxSteps },
        { std::numeric_limits<double>::quiet_NaN(), 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRKCurveFlattening::stepsFor (c.bend), c.steps) << c.bend;
}
