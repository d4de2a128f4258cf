/*
 * Checks how a curve stored as properties of a ValueTree becomes points again. parse returns an
 * optional curve and can describe a refusal in a text, while read fills a wavetable and returns
 * whether the stored curve was taken. The tests start from the same sound two-point state and
 * change a few properties, so a result can be traced to them. Malformed or non-finite values and
 * unusable point counts refuse the whole curve, whereas a far-out control height or grid count is
 * brought into range.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "modulation/ZRKCurveState.h"

namespace
{
    /** A two-point flat curve at half height, stored as XML gives it back: every value a text. */
    juce::ValueTree curveStateTwoPoints()
    {
        juce::ValueTree state (ZRKCurveState::curvePresetType);
        // The count is of points, not of segments, and the keys below are numbered from 0. No grid
        // counts are stored, so a successful parse falls back to 16 columns and 8 rows.
        state.setProperty (ZRKCurveState::numCurves, "2", nullptr);

        for (int i = 0; i < 2; ++i)
        {
            state.setProperty (ZRKCurveState::endPointX (i), i == 0 ? "0" : "1", nullptr);
            state.setProperty (ZRKCurveState::endPointY (i), "0.5", nullptr);
            state.setProperty (ZRKCurveState::controlPointX (i), i == 0 ? "0" : "0.5", nullptr);
            state.setProperty (ZRKCurveState::controlPointY (i), "0.5", nullptr);
        }

        return state;
    }

    /** The extreme heights of a quadratic segment, found by sampling it densely in double precision. */
    std::pair<double, double> curveStateSegmentExtent (double startY, double controlY, double endY)
    {
        // Each starts at the opposite end of the doubles, so the first sample replaces both,
        // whatever the heights are.
        auto lowest = std::numeric_limits<double>::max(), highest = std::numeric_limits<double>::lowest();

        for (int step = 0; step <= 100000; ++step)
        {
            const auto t = step / 100000.0;
            const auto y = (1 - t) * (1 - t) * startY + 2 * t * (1 - t) * controlY + t * t * endY;
            lowest = std::min (lowest, y);
            highest = std::max (highest, y);
        }

        return { lowest, highest };
    }
}

TEST (ZRKCurveState, AStoredCurveWithAnyBadValueIsRefusedWhole)
{
    struct Case { const char* name; juce::Identifier key; juce::var value; };
    // A void value marks a key that the loop removes instead of setting. An empty text is not
    // void, so it is stored and tested as a value of its own.
    const juce::var missing;
    const Case cases[] {
        { "a text that is no number", ZRKCurveState::endPointY (1), "banana" },
        { "a number followed by text", ZRKCurveState::endPointY (1), "0.5abc" },
        { "a blank before the number", ZRKCurveState::endPointY (1), " 0.5" },
        { "an empty text", ZRKCurveState::controlPointX (1), "" },
        { "not a number, as text", ZRKCurveState::endPointY (0), "nan" },
        { "infinity, as text", ZRKCurveState::controlPointX (1), "inf" },
        { "minus infinity, as text", ZRKCurveState::endPointX (0), "-inf" },
        { "a text beyond the doubles", ZRKCurveState::controlPointY (1), "1e999" },
        { "a text beyond the floats", ZRKCurveState::endPointY (1), "1e39" },
        { "a number beyond the floats", ZRKCurveState::controlPointX (1), -1.0e39 },
        { "not a number, as a number", ZRKCurveState::endPointY (1), std::numeric_limits<double>::quiet_NaN() },
        { "infinity, as a number", ZRKCurveState::endPointY (1), std::numeric_limits<double>::infinity() },
        { "a yes/no value", ZRKCurveState::endPointY (1), true },
        { "a point key missing", ZRKCurveState::endPointY (1), missing },
        { "the count missing", ZRKCurveState::numCurves, missing },
        { "a count of 1e10", ZRKCurveState::numCurves, "1e10" },
        { "a count of 2.5, as text", ZRKCurveState::numCurves, "2.5" },
        { "a count of 2.5, as a number", ZRKCurveState::numCurves, 2.5 },
        { "a count that is a text", ZRKCurveState::numCurves, "two" },
        { "a count of 0", ZRKCurveState::numCurves, 0 },
        { "a negative count", ZRKCurveState::numCurves, -4 },
        { "a count beyond the most points", ZRKCurveState::numCurves, ZRKCurveState::maxPoints + 1 },
        { "a count beyond the keys present", ZRKCurveState::numCurves, 3 },
        { "a count beyond every integer", ZRKCurveState::numCurves, "99999999999999999999999" },
        { "a grid count that is a text", ZRKCurveState::horizontalGridCount, "abc" },
        { "a grid count of 2.5", ZRKCurveState::verticalGridCount, "2.5" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto state = curveStateTwoPoints();

        if (c.value.isVoid())
            state.removeProperty (c.key, nullptr);
        else
            state.setProperty (c.key, c.value, nullptr);

        // A fresh text for each case, so a message left by an earlier refusal cannot satisfy the
        // check below.
        juce::String problem;
        EXPECT_FALSE (ZRKCurveState::parse (state, &problem).has_value());
        EXPECT_TRUE (problem.isNotEmpty());

        // Read into a table, a refused curve plays the default triangle, never part of the state.
        ZRKClickableWavetable table;
        // Emptied first, so the default points found afterwards must have been put there by the
        // refused read.
        table.setPoints ({});
        EXPECT_FALSE (ZRKCurveState::read (state, table));
        const auto points = table.getPoints();
        const auto expected = ZRKClickableWavetable::makeDefaultPoints();
        ASSERT_EQ (points.size(), expected.size());

        for (int i = 0; i < points.size(); ++i)
            EXPECT_EQ (points[i].y, expected[i].y);
    }
}

TEST (ZRKCurveState, NumbersAsTextOrAsNumbersAreTakenAndGridCountsClamped)
{
    struct Case { const char* name; juce::Identifier key; juce::var value; float expectedY; int expectedColumns; };
    // Each case replaces one property, so the expected values it does not touch stay at height 0.5
    // and 16 columns. A count of 2.0 is taken because it is whole, while 2.5 is refused in the
    // test above.
    const Case cases[] {
        { "a text number with an exponent", ZRKCurveState::endPointY (1), "2.5e-1", 0.25f, 16 },
        { "a negative zero", ZRKCurveState::endPointY (1), "-0", 0.0f, 16 },
        { "a number", ZRKCurveState::endPointY (1), 0.75, 0.75f, 16 },
        { "a whole number", ZRKCurveState::endPointY (1), 1, 1.0f, 16 },
        { "the count as a whole double", ZRKCurveState::numCurves, 2.0, 0.5f, 16 },
        { "a huge grid count, clamped", ZRKCurveState::horizontalGridCount, "100000", 0.5f, ZRKCurveState::maxHorizontalGridCount },
        { "a negative grid count, clamped", ZRKCurveState::horizontalGridCount, -3, 0.5f, ZRKCurveState::minGridCount },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto state = curveStateTwoPoints();
        state.setProperty (c.key, c.value, nullptr);

        const auto curve = ZRKCurveState::parse (state);
        ASSERT_TRUE (curve.has_value());
        ASSERT_EQ (curve->points.size(), 2);
        // Exact comparison works here because 0.25, 0.5, 0.75 and 1.0 have exact float values, and
        // a negative zero equals 0.0.
        EXPECT_EQ (curve->points[1].y, c.expectedY);
        EXPECT_EQ (curve->horizontalGridCount, c.expectedColumns);
        // No case sets the vertical count, so this is its default, which must not follow the
        // horizontal one.
        EXPECT_EQ (curve->verticalGridCount, 8);
    }
}

TEST (ZRKCurveState, AFarOutControlValueLoadsInsideTheBoxJustTouchingIt)
{
    for (const auto* far : { "1e8", "-1e8" })
    {
        SCOPED_TRACE (far);
        auto state = curveStateTwoPoints();
        state.setProperty (ZRKCurveState::endPointY (0), "0.3", nullptr);
        state.setProperty (ZRKCurveState::endPointY (1), "0.6", nullptr);
        // 1e8 fits a float, so it is repaired rather than refused like 1e39. Between the heights
        // 0.3 and 0.6 a control of about 1.53 makes the segment touch 1, and one of about -0.42
        // makes it touch 0.
        state.setProperty (ZRKCurveState::controlPointY (1), far, nullptr);

        ZRKClickableWavetable table;
        ASSERT_TRUE (ZRKCurveState::read (state, table));
        const auto points = table.getPoints();
        // The control comes from the second point because a point's control bends the segment
        // leading to it.
        const auto [lowest, highest] = curveStateSegmentExtent (points[0].y, points[1].controlY, points[1].y);

        // The drawn segment stays within the box and reaches the edge it was pulled towards.
        EXPECT_GE (lowest, -1e-6);
        EXPECT_LE (highest, 1.0 + 1e-6);
        // The first character of the text gives the direction: a minus sign pulls the segment to
        // 0, otherwise to 1. Without this check a repair that simply flattened the segment would
        // pass too.
        EXPECT_NEAR (far[0] == '-' ? lowest : highest, far[0] == '-' ? 0.0 : 1.0, 1e-5);

        // What plays stays in 0..1 as well.
        table.prepare (44100.0f, 512.0f);
        // The assertion ends the test at the first bad sample instead of reporting each one. It
        // also catches a NaN, which fails both comparisons.
        for (const auto value : table.getTableCopy())
            ASSERT_TRUE (value >= 0.0f && value <= 1.0f);
    }
}
