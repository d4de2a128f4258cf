/*
 * Checks the undo history of the curve editor: its limit of 100 snapshots, stepping back, and what
 * a new edit does after undoing. Each snapshot is a one-point curve whose x is the edit's number,
 * so the curve handed back by undo shows which edit was reached.
 */
#include <gtest/gtest.h>

#include "ui/modulation/ZRKClickableWavetableUndoHistory.h"

namespace
{
    /** A one-point curve that names its edit by its x. */
    ZRKClickableWavetableUndoHistory::Curve edit (int n)
    {
        return { ZRKClickableWavetableCurve { static_cast<float> (n), 0.0f, 0.0f, 0.0f, 0 } };
    }
}

TEST (ClickableWavetableUndoHistory, KeepsTheNewestHundredOfAHundredAndOneEdits)
{
    ZRKClickableWavetableUndoHistory history;

    for (int n = 0; n <= 100; ++n)
        history.push (edit (n));

    EXPECT_EQ (history.size(), 100);
    ZRKClickableWavetableUndoHistory::Curve shown;

    // Edits 1 to 100 remain, and 99 steps lead from 100 back to 1. A further undo fails and leaves
    // the caller's curve as it was.
    for (int step = 1; step <= 99; ++step)
        ASSERT_TRUE (history.undo (shown)) << step;

    EXPECT_FLOAT_EQ (shown[0].x, 1.0f); // edit 0 was dropped
    EXPECT_FALSE (history.canUndo());
    EXPECT_FALSE (history.undo (shown));
    EXPECT_FLOAT_EQ (shown[0].x, 1.0f);
}

TEST (ClickableWavetableUndoHistory, AnEditAfterUndoingDropsTheUndoneSnapshots)
{
    ZRKClickableWavetableUndoHistory history;

    for (int n = 0; n < 5; ++n)
        history.push (edit (n));

    ZRKClickableWavetableUndoHistory::Curve shown;
    history.undo (shown);
    history.undo (shown);
    EXPECT_FLOAT_EQ (shown[0].x, 2.0f);

    // Two undos from edit 4 reach edit 2. Pushing 9 drops 3 and 4, which leaves 0, 1, 2 and 9,
    // with position 0 at the newest.
    history.push (edit (9));
    EXPECT_EQ (history.size(), 4);
    EXPECT_EQ (history.getPosition(), 0);
    history.undo (shown);
    EXPECT_FLOAT_EQ (shown[0].x, 2.0f);

    history.clear();
    EXPECT_TRUE (history.isEmpty());
    EXPECT_FALSE (history.canUndo());
}
