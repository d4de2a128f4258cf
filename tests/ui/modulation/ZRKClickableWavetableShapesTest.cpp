/*
 * Checks how a shape is drawn into one grid cell of an existing curve. Each test starts from
 * flatCurve, passes a mode, an amount and a mouse position to draw, and compares the points that
 * draw leaves in the array. The mouse's x picks the cell, its y gives the level, either snapped to
 * a row line or taken as it is, and draw returns that level. Coordinates run from 0 to 1, with y
 * growing downwards.
 */
#include <vector>

#include <gtest/gtest.h>

#include "ui/modulation/ZRKClickableWavetableShapes.h"

namespace
{
    using Point = ZRKClickableWavetableCurve;
    using Points = juce::Array<Point>;

    /** A 16 x 8 grid on a 320 x 160 area without margin: every cell is 20 x 20 pixels. */
    ZRKClickableWavetableGrid grid16x8()
    {
        ZRKClickableWavetableGrid grid;
        grid.area = { 0.0f, 0.0f, 320.0f, 160.0f };
        grid.componentWidth = 320.0f;
        grid.componentHeight = 160.0f;
        grid.columns = 16;
        grid.rows = 8;
        return grid;
    }

    Points flatCurve() { return { Point { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, Point { 1.0f, 0.5f, 0.5f, 0.5f, 0 } }; }

    void expectPoints (const Points& actual, const std::vector<Point>& expected)
    {
        // The assertion leaves only this helper, but it does so before the loop could read past
        // the end of a shorter array.
        ASSERT_EQ (static_cast<size_t> (actual.size()), expected.size());

        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE (i);
            const auto& a = actual.getReference (static_cast<int> (i));
            EXPECT_NEAR (a.x, expected[i].x, 1.0e-6f);
            EXPECT_NEAR (a.y, expected[i].y, 1.0e-6f);
            EXPECT_NEAR (a.controlX, expected[i].controlX, 1.0e-6f);
            EXPECT_NEAR (a.controlY, expected[i].controlY, 1.0e-6f);
            EXPECT_EQ (a.selected, 0);
        }
    }
}

TEST (ClickableWavetableShapes, EveryShapeInsertsItsDefinitionIntoTheCellUnderTheMouse)
{
    // Cell 3 (pixels 60..80), the mouse at height 45 snapped to row line 2 (y 0.25), amount 0.5.
    const double xL = 3.0 / 16.0, xR = 4.0 / 16.0, c = 1.0 / 16.0, a = 0.5;
    // In numbers, the cell runs from 0.1875 to 0.25 with its middle at 0.21875 and its quarter
    // points at 0.203125 and 0.234375.
    const double xM = xL + c / 2.0, xQ1 = xL + c / 4.0, xQ3 = xL + 3.0 * c / 4.0;
    const double y = 0.25, d = 1.0 - y, yM = y + d / 2.0, bottom = 1.0;
    // The amount slides these control positions between an edge and the middle of the cell: early
    // is at the left edge for amount 0 and at the middle for 1. At 0.5 it is 0.1875 + 0.015625 =
    // 0.203125.
    const double early = xL + a * c / 2.0, late = xL + c - a * c / 2.0;
    const double beforeMid = xL + c / 2.0 - a * c / 2.0, afterMid = xL + c / 2.0 + a * c / 2.0;

    const auto P = [] (double px, double py, double cx, double cy) { return Point { (float) px, (float) py, (float) cx, (float) cy, 0 }; };
    // A point built with S has its control point on itself; P is for points whose control lies
    // elsewhere.
    const auto S = [&] (double px, double py) { return P (px, py, px, py); };

    // Entry i belongs to mode i + 1, so the order matters. In modes 8 and 9 the controls reach
    // 0.625 - 0.75 = -0.125 and 0.625 + 0.75 = 1.375, so control points may lie outside 0 to 1
    // although the end points do not.
    const std::vector<std::vector<Point>> shapes {
        { S (xL, y), S (xR, y) },
        { S (xL, bottom), P (xR, y, xR, y + d * a) },
        { S (xL, y), P (xR, bottom, xL, y + d * a) },
        { S (xL, y), S (xM, y), S (xM, bottom), S (xR, bottom) },
        { S (xL, bottom), S (xM, bottom), S (xM, y), S (xR, y) },
        { S (xL, y), S (xM, y), P (xR, bottom, xM, y + d * a) },
        { S (xL, bottom), P (xM, y, xM, y + d * a), S (xR, y) },
        { P (xL, yM, 0, 0), P (xM, yM, early, yM - d), P (xR, yM, late, yM + d) },
        { P (xL, yM, 0, 0), P (xM, yM, early, yM + d), P (xR, yM, late, yM - d) },
        { S (xL, bottom), P (xM, yM, early, bottom), P (xR, y, late, y) },
        { S (xL, y), P (xM, yM, early, y), P (xR, bottom, late, bottom) },
        { S (xL, bottom), P (xM, y, beforeMid, y), P (xR, bottom, afterMid, y) },
        { P (xL, y, 0, 0), P (xM, bottom, beforeMid, bottom), P (xR, y, afterMid, bottom) },
        { S (xL, bottom), P (xQ1, yM, xL + (xQ1 - xL) * a, bottom), P (xM, y, xM + (xQ1 - xM) * a, y),
          P (xQ3, yM, xM + (xQ3 - xM) * a, y), P (xR, bottom, xR + (xQ3 - xR) * a, bottom) },
        { P (xL, y, 0, 0), P (xQ1, yM, xL + (xQ1 - xL) * a, y), P (xM, bottom, xM + (xQ1 - xM) * a, bottom),
          P (xQ3, yM, xM + (xQ3 - xM) * a, bottom), P (xR, y, xR + (xQ3 - xR) * a, y) },
        { S (xL, y), S (xQ1, y), P (xR, bottom, xQ1, y + d * a) },
        { S (xL, bottom), P (xQ3, y, xQ3, y + d * a), S (xR, y) },
        { S (xL, bottom), P (xM, y, beforeMid, y), P (xR, bottom, late, bottom) },
        { P (xL, y, 0, 0), P (xM, bottom, beforeMid, bottom), P (xR, y, late, y) },
    };

    // Stops here if a shape is added without its entry, because the loop below indexes the table
    // by mode.
    ASSERT_EQ (shapes.size(), static_cast<size_t> (ZRKClickableWavetableShapes::numShapes));

    for (int mode = 1; mode <= ZRKClickableWavetableShapes::numShapes; ++mode)
    {
        SCOPED_TRACE (mode);
        auto points = flatCurve();
        const auto level = ZRKClickableWavetableShapes::draw (mode, (float) a, { 70.0f, 45.0f }, true, grid16x8(), points);
        EXPECT_FLOAT_EQ (level, (float) y);

        // The shape goes between the two flat points, which must keep their places as first and
        // last.
        std::vector<Point> expected { flatCurve()[0] };
        expected.insert (expected.end(), shapes[static_cast<size_t> (mode - 1)].begin(), shapes[static_cast<size_t> (mode - 1)].end());
        expected.push_back (flatCurve()[1]);
        expectPoints (points, expected);
    }

    auto points = flatCurve();
    // Mode 20 is one past the last shape. A negative level reports that nothing was drawn, and the
    // curve keeps its two points.
    EXPECT_LT (ZRKClickableWavetableShapes::draw (20, 0.5f, { 70.0f, 45.0f }, true, grid16x8(), points), 0.0f);
    EXPECT_EQ (points.size(), 2);
}

TEST (ClickableWavetableShapes, AStepReplacesTheStepInItsCellAndKeepsItsNeighboursEdges)
{
    auto points = flatCurve();
    const auto grid = grid16x8();

    // Steps in cells 2, 3 and 4 at row 2, then cell 3 again at row 6, without snapping on the last.
    for (const float x : { 50.0f, 70.0f, 90.0f })
        ZRKClickableWavetableShapes::draw (1, 0.0f, { x, 40.0f }, true, grid, points);

    EXPECT_FLOAT_EQ (ZRKClickableWavetableShapes::draw (1, 0.0f, { 65.0f, 123.0f }, false, grid, points), 123.0f / 160.0f);

    std::vector<std::pair<float, float>> xy;

    // Multiplying x by 16 turns it into a column number. Sixteen is a power of two, so no rounding
    // creeps in and the exact comparison below can hold.
    for (const auto& p : points)
        xy.push_back ({ p.x * 16.0f, p.y });

    const auto low = 123.0f / 160.0f;
    // Columns 3 and 4 each appear twice, once for the neighbour's edge and once for the redrawn
    // step. The old step of cell 3 is gone, so three steps of two points and the two ends make
    // eight.
    const std::vector<std::pair<float, float>> expected { { 0.0f, 0.5f }, { 2.0f, 0.25f }, { 3.0f, 0.25f }, { 3.0f, low }, { 4.0f, low },
                                                          { 4.0f, 0.25f }, { 5.0f, 0.25f }, { 16.0f, 0.5f } };
    EXPECT_EQ (xy, expected);
}

TEST (ClickableWavetableShapes, TheRightEdgeDrawsIntoTheLastCell)
{
    auto points = flatCurve();
    // x 400 lies beyond the 320-pixel area and is held to the last cell, 15, which runs from 15/16
    // to 1.
    ZRKClickableWavetableShapes::draw (1, 0.0f, { 400.0f, 0.0f }, true, grid16x8(), points);

    ASSERT_EQ (points.size(), 4);
    EXPECT_FLOAT_EQ (points[1].x, 15.0f / 16.0f);
    EXPECT_FLOAT_EQ (points[1].y, 0.0f);
    EXPECT_FLOAT_EQ (points[2].x, 1.0f);
    EXPECT_FLOAT_EQ (points[2].y, 0.0f);
    EXPECT_FLOAT_EQ (points[3].y, 0.5f); // the kept end point stays after the shape's own
}
