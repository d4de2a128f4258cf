/*
 * Checks the panel's placement as a pure calculation: a view size and an anchor go in, and the
 * panel's rectangle and row count come out, with no window needed.
 */
#include <gtest/gtest.h>

#include "ui/modulation/ZRKModMatrixPanelPlacement.h"

TEST (ModMatrixPanelPlacement, PlacesThePanelBesideItsAnchorWithTheRowsThatFit)
{
    using Anchor = ZRKModMatrixPanelPlacement::Anchor;

    // Of the anchor's two flags, the first centres the panel on the view instead of on the anchor,
    // and the second allows six rows instead of four.
    struct Case
    {
        const char* name;
        juce::Point<int> view;
        Anchor anchor;
        juce::Rectangle<int> panel;
        int rows;
    };

    // Heights: 68 + 49 r, so 362 for six rows and 264 for four.
    const Case cases[] = {
        { "matrix button: fixed top, centred, six rows", { 1200, 800 }, { { 20, 700, 30, 30 }, true, true }, { 199, 95, 803, 362 }, 6 },
        { "narrow view keeps the left margin", { 700, 800 }, { { 20, 700, 30, 30 }, true, true }, { 24, 95, 803, 362 }, 6 },
        { "wide view centres on the view", { 2000, 800 }, { { 20, 700, 30, 30 }, true, true }, { 599, 95, 803, 362 }, 6 },
        { "parameter in the upper half: below, at most four rows", { 1200, 800 }, { { 100, 100, 50, 40 }, false, false }, { 24, 148, 803, 264 }, 4 },
        { "parameter in the lower half: above, right margin kept", { 1200, 800 }, { { 900, 600, 50, 40 }, false, false }, { 373, 328, 803, 264 }, 4 },
        { "centre exactly at half height opens above", { 1200, 800 }, { { 580, 380, 40, 40 }, false, true }, { 199, 59, 803, 313 }, 5 },
        { "short view above: the most rows that keep 36 free", { 1200, 500 }, { { 300, 400, 40, 40 }, false, true }, { 24, 79, 803, 313 }, 5 },
        { "short view below: the most rows that keep 36 free", { 1200, 500 }, { { 300, 20, 40, 40 }, false, true }, { 24, 68, 803, 362 }, 6 },
        { "outlined modulator below: connector gap 64", { 1200, 600 }, { { 300, 20, 40, 40 }, true, false }, { 199, 124, 803, 264 }, 4 },
        { "no row fits: header only", { 1200, 150 }, { { 300, 100, 40, 40 }, false, true }, { 24, 24, 803, 68 }, 0 },
        { "anchor centre 600.5 rounds to even", { 1200, 800 }, { { 580.25f, 100, 40.5f, 40 }, false, true }, { 199, 148, 803, 362 }, 6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // For the parameter at 900, 600 the centre 925 less 401 gives x = 524, which is held to
        // 1200 - 24 - 803 = 373; above it, y is 600 - 8 - 264 = 328. In the short view above, six
        // rows would start at 400 - 8 - 362 = 30, under 36, so five are used.
        const auto placement = ZRKModMatrixPanelPlacement::compute (c.view, c.anchor);
        EXPECT_EQ (placement.panel, c.panel);
        EXPECT_EQ (placement.rows, c.rows);
    }
}
