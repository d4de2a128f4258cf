/*
 * Stamps a ready-made shape into one grid cell of a curve. draw finds the cell and the level row
 * under a position, derives a set of x and y marks from them, empties the cell, picks the shape's
 * points by mode and merges them into the list. A point's control point bends the segment that
 * ends in it, so the way the cell is emptied decides what happens to the segment entering from the
 * left. The list must be ordered by x on entry.
 */
#include "ui/modulation/ZRKClickableWavetableShapes.h"

#include <vector>

namespace
{
    using Curve = ZRKClickableWavetableCurve;
    using Points = juce::Array<Curve>;

    /** A straight segment into a point: its control point is the point itself. */
    Curve straight (float x, float y) { return { x, y, x, y, 0 }; }
    Curve curved (float x, float y, float cx, float cy) { return { x, y, cx, cy, 0 }; }

    /** Removes the points inside the cell, keeping the first point on its left line and the last on its right. */
    void clearCell (Points& points, float xL, float xR)
    {
        bool keptLeft = false;
        int lastRight = -1;

        // The lines are matched by exact float comparison, so a point counts as lying on a line
        // only if its x is the very value draw computes for that line.
        for (int i = 0; i < points.size(); ++i)
            if (points.getReference (i).x == xR)
                lastRight = i;

        Points kept;

        for (int i = 0; i < points.size(); ++i)
        {
            const auto& point = points.getReference (i);

            if (point.x > xL && point.x < xR)
                continue;

            // The first point on the left line ends the segment coming in, and the last on the
            // right line starts the one going out; keeping these two leaves the neighbouring cells
            // unchanged. For a cell of no width this branch is skipped and only the last point on
            // the line stays.
            if (point.x == xL && xL != xR)
            {
                if (keptLeft)
                    continue;

                keptLeft = true;
            }
            else if (point.x == xR && i != lastRight)
            {
                continue;
            }

            kept.add (point);
        }

        points.swapWith (kept);
    }

    /** Removes every point of the cell, its lines included; gives the first removed control point, or (0, 0). */
    juce::Point<float> clearCellInclusive (Points& points, float xL, float xR)
    {
        juce::Point<float> remembered;
        bool found = false;
        Points kept;

        for (const auto& point : points)
        {
            if (point.x >= xL && point.x <= xR)
            {
                // This control point belongs to the segment that enters the cell, so handing it on
                // keeps that segment's bend.
                if (! found)
                    remembered = { point.controlX, point.controlY };

                found = true;
                continue;
            }

            kept.add (point);
        }

        points.swapWith (kept);
        return remembered;
    }

    /** Inserts a shape's points: each after the points at or left of it, the last before any on the right line. */
    void insertShape (Points& points, const std::vector<Curve>& shape)
    {
        for (size_t s = 0; s < shape.size(); ++s)
        {
            const auto& point = shape[s];
            const bool last = s + 1 == shape.size();
            int index = 0;

            // With kept points at 0.25 and 0.5, a shape from 0.25 to 0.5 ends up as kept, first,
            // last, kept. The strict comparison for the last point puts it before the kept right
            // one, and the jumps at both lines come out in the right order.
            for (int i = 0; i < points.size(); ++i)
                if (last ? points.getReference (i).x < point.x : points.getReference (i).x <= point.x)
                    index = i + 1;

            points.insert (index, point);
        }
    }
}

float ZRKClickableWavetableShapes::draw (int mode, float amount, juce::Point<float> position, bool snapping,
                                         const ZRKClickableWavetableGrid& grid, Points& points)
{
    if (mode < 1 || mode > numShapes)
        return -1.0f;

    const auto& area = grid.area;
    const auto px = juce::jlimit (area.getX(), area.getRight(), position.x);
    const auto py = juce::jlimit (area.getY(), area.getBottom(), position.y);
    const auto column = grid.columnWidth();

    auto left = grid.columnLineAtOrLeftOf (px);

    // On the right edge the line found is the edge itself, which has no cell to its right, so the
    // search steps one column back.
    if (left >= area.getRight())
        left = grid.columnLineAtOrLeftOf (left - column);

    const auto level = snapping ? grid.nearestRowLine (py) : py;
    const auto right = grid.nearestColumnLine (left + column);

    // This width places the inner marks only; the shape's ends come from xL and xR.
    const auto c = (mode == halfStepLeft || mode == halfStepRight) ? column : grid.componentWidth / static_cast<float> (grid.numColumns());
    const auto X = [&] (float pixel) { return grid.toCurveX (pixel); };
    const auto a = amount;
    const auto xL = X (left), xR = X (right);
    const auto y = grid.toCurveY (level);
    // For a level of 0.2, d is 0.8 and yM is 0.6, halfway to the bottom.
    const auto d = 1.0f - y, yM = y + d / 2.0f;
    const auto xM = X (left + c / 2.0f), xQ1 = X (left + c / 4.0f), xQ3 = X (left + 3.0f * c / 4.0f);
    // The amount moves these marks. With left = 0 and c = 20, an amount of 0.2 puts early at 2,
    // late at 18, beforeMid at 8 and afterMid at 12; at 1 early and late meet in the middle, while
    // the other two reach the cell's sides.
    const auto early = X (left + a * c / 2.0f), late = X (left + c - a * c / 2.0f);
    const auto beforeMid = X (left + c / 2.0f - a * c / 2.0f), afterMid = X (left + c / 2.0f + a * c / 2.0f);
    constexpr float bottom = 1.0f;

    // Shapes whose first point takes the control point of the segment that entered the cell.
    const auto inclusive = [&]
    {
        // Empties the cell at once, lines included. The y of 0 is a placeholder that the cases
        // using this overwrite.
        const auto remembered = clearCellInclusive (points, xL, xR);
        return curved (xL, 0.0f, remembered.x, remembered.y);
    };

    std::vector<Curve> shape;

    switch (mode)
    {
        case 1: clearCell (points, xL, xR); shape = { straight (xL, y), straight (xR, y) }; break;
        // At amount 0 the control point lies on the segment's end, which gives a straight line; at
        // 1 it sits in the cell's corner for the fullest bend.
        case 2: clearCell (points, xL, xR); shape = { straight (xL, bottom), curved (xR, y, xR, y + d * a) }; break;
        case 3: clearCell (points, xL, xR); shape = { straight (xL, y), curved (xR, bottom, xL, y + d * a) }; break;
        case 4: clearCell (points, xL, xR); shape = { straight (xL, y), straight (xM, y), straight (xM, bottom), straight (xR, bottom) }; break;
        case 5: clearCell (points, xL, xR); shape = { straight (xL, bottom), straight (xM, bottom), straight (xM, y), straight (xR, y) }; break;
        case 6: clearCell (points, xL, xR); shape = { straight (xL, y), straight (xM, y), curved (xR, bottom, xM, y + d * a) }; break;
        case 7: clearCell (points, xL, xR); shape = { straight (xL, bottom), curved (xM, y, xM, y + d * a), straight (xR, y) }; break;
        case 8:
        case 9:
        {
            auto first = inclusive();
            first.y = yM;
            // An arc between two points at yM reaches half as far as its control point. With y =
            // 0.2 the controls lie at -0.2 and 1.4, so the arcs peak at exactly 0.2 and 1.
            const auto swing = mode == 8 ? -d : d;
            shape = { first, curved (xM, yM, early, yM + swing), curved (xR, yM, late, yM - swing) };
            break;
        }
        case 10: clearCell (points, xL, xR); shape = { straight (xL, bottom), curved (xM, yM, early, bottom), curved (xR, y, late, y) }; break;
        case 11: clearCell (points, xL, xR); shape = { straight (xL, y), curved (xM, yM, early, y), curved (xR, bottom, late, bottom) }; break;
        case 12: clearCell (points, xL, xR); shape = { straight (xL, bottom), curved (xM, y, beforeMid, y), curved (xR, bottom, afterMid, y) }; break;
        case 13:
        case 19:
        {
            // The triangle's rise mirrors its fall; the shark fin's rise is the drawn ramp's.
            auto first = inclusive();
            first.y = y;
            const auto rise = mode == 13 ? curved (xR, y, afterMid, bottom) : curved (xR, y, late, y);
            shape = { first, curved (xM, bottom, beforeMid, bottom), rise };
            break;
        }
        case 14:
            clearCell (points, xL, xR);
            // Four arcs meet at the quarter marks. The controls share the height of the turning
            // points, so for amounts above 0 the curve is level where it turns; at 0 the arcs
            // become straight lines.
            shape = { straight (xL, bottom), curved (xQ1, yM, xL + (xQ1 - xL) * a, bottom), curved (xM, y, xM + (xQ1 - xM) * a, y),
                      curved (xQ3, yM, xM + (xQ3 - xM) * a, y), curved (xR, bottom, xR + (xQ3 - xR) * a, bottom) };
            break;
        case 15:
        {
            clearCell (points, xL, xR);
            auto first = inclusive();
            first.y = y;
            // The same four arcs upside down: from the level to the bottom and back.
            shape = { first, curved (xQ1, yM, xL + (xQ1 - xL) * a, y), curved (xM, bottom, xM + (xQ1 - xM) * a, bottom),
                      curved (xQ3, yM, xM + (xQ3 - xM) * a, bottom), curved (xR, y, xR + (xQ3 - xR) * a, y) };
            break;
        }
        case 16: clearCell (points, xL, xR); shape = { straight (xL, y), straight (xQ1, y), curved (xR, bottom, xQ1, y + d * a) }; break;
        case 17: clearCell (points, xL, xR); shape = { straight (xL, bottom), curved (xQ3, y, xQ3, y + d * a), straight (xR, y) }; break;
        case 18: clearCell (points, xL, xR); shape = { straight (xL, bottom), curved (xM, y, beforeMid, y), curved (xR, bottom, late, bottom) }; break;
        default: break;
    }

    // The cell must be emptied before this, or the old points would mix with the new ones.
    insertShape (points, shape);
    return y;
}
