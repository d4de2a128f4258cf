/*
 * Steps a hand-set clock through the highlight's ease, so each stroke width is checked at an exact
 * time without waiting. Every step sets the time first and then refreshes, because the refresh is
 * what makes the highlight recompute its stroke.
 */
#include <gtest/gtest.h>

#include "support/ui/KnobServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "ui/modulation/ZRKModMatrixAnimatedHighlight.h"

TEST (ModMatrixAnimatedHighlight, StrokeEasesFromTwoPixelsToOneOver1500Ms)
{
    vrex::test::ui::KnobServices services;
    vrex::test::ui::ManualDisplayClock clock;
    ZRKModMatrixAnimatedHighlight highlight (&services);
    highlight.useDisplayClock (clock);
    int frames = 0;
    highlight.onFrame = [&] { ++frames; };

    EXPECT_FLOAT_EQ (highlight.getPresentThickness(), 1.0f);
    clock.nowMs = 1000.0;
    highlight.startAnimation();
    EXPECT_FLOAT_EQ (highlight.getPresentThickness(), 2.0f);

    struct Step
    {
        double atMs;
        float thickness;
    };

    // 1 + (1 - p)^2 with p = elapsed / 1500.
    for (const auto& step : { Step { 1375.0, 1.5625f }, Step { 1750.0, 1.25f }, Step { 2125.0, 1.0625f }, Step { 2500.0, 1.0f }, Step { 4000.0, 1.0f } })
    {
        SCOPED_TRACE (step.atMs);
        // The ease began at 1000, so at 1375 p is 375 / 1500 = 0.25 and the width 1 + 0.75 * 0.75
        // = 1.5625.
        clock.nowMs = step.atMs;
        clock.refresh();
        EXPECT_FLOAT_EQ (highlight.stroke.getStrokeThickness(), step.thickness);
    }

    EXPECT_FALSE (highlight.isAnimating());
    EXPECT_EQ (frames, 4);   // the tick stops once the ease is over

    highlight.startAnimation();   // a new selection starts it again
    EXPECT_FLOAT_EQ (highlight.getPresentThickness(), 2.0f);
}
