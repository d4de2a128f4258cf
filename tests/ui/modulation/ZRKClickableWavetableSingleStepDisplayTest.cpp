/*
 * Checks the small preview that draws the selected shape tool in a box of its own. Preview.paint
 * sets the mode and amount and renders the display to an image; the tests then examine either the
 * image's drawn pixels or the path kept from that rendering. Mode 0 is the mouse tool, which draws
 * an arrow and leaves the path empty, and the other modes draw shapes. Images are also written out
 * as PNG files for viewing.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKClickableWavetableSingleStepDisplay.h"

namespace
{
    using namespace vrex::test::ui;

    /** The preview as the large window builds it: 99 x 72 on a 1 x 2 model of its own. */
    struct Preview
    {
        Preview()
        {
            // One column makes the single cell span the box, so a shape fills the whole width
            // inside the margin.
            model.setHorizontalGridDivisions (1);
            model.setVerticalGridDivisions (2);
            display.setBounds (0, 0, 99, 72);
        }

        juce::Image paint (int mode, float amount)
        {
            display.mode = mode;
            display.amount = amount;
            return snapshot (display);
        }

        EditorServices services;
        // Declared before the display, which holds a pointer to it and so must be destroyed first.
        ZRKClickableWavetable model;
        ZRKClickableWavetableSingleStepDisplay display { &services, &model };
    };
}

TEST (ClickableWavetableSingleStepDisplay, TheMouseToolShowsOnlyTheArrowAndShapesSpanTheBoxInsideItsMargin)
{
    Preview f;
    auto image = f.paint (0, 0.7f);
    writePng (image, "clickable-wavetable-preview-arrow");
    EXPECT_TRUE (f.display.getPreviewPath().isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (20, 20, 59, 32).contains (inkBounds (image, juce::Colours::transparentBlack)));

    image = f.paint (1, 0.0f); // STEP: bottom, up to the top across the box, bottom
    writePng (image, "clickable-wavetable-preview-step");
    const auto bounds = f.display.getPreviewPath().getBounds();
    // A tenth of 99 x 72 is left free on each side, so the path runs from 9.9 to 89.1 across and
    // from 7.2 to 64.8 down.
    EXPECT_NEAR (bounds.getX(), 0.1f * 99.0f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 0.9f * 99.0f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 0.1f * 72.0f, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), 0.9f * 72.0f, 0.01f);
}

TEST (ClickableWavetableSingleStepDisplay, TheSinePreviewFollowsTheAmount)
{
    Preview f;
    f.paint (8, 0.0f);
    // Taken as a copy, so the next paint cannot change the path it is compared with.
    const auto narrow = f.display.getPreviewPath();
    f.paint (8, 1.0f);
    const auto wide = f.display.getPreviewPath();
    writePng (snapshot (f.display), "clickable-wavetable-preview-sine");
    EXPECT_NE (narrow.toString(), wide.toString());
}

TEST (ClickableWavetableSingleStepDisplay, ATinyBoxShowsNothingAndTheMouseChangesNothing)
{
    Preview f;
    f.display.setBounds (0, 0, 30, 30);
    // Uses the mouse tool, so at 30 x 30 even the arrow must be left out.
    EXPECT_TRUE (isFullyTransparent (f.paint (0, 0.0f)));

    f.display.setBounds (0, 0, 99, 72);
    DesktopWindow window (f.display, 120, 100);
    const auto before = f.model.getPoints().size();
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    // Press, drag and release over the box; in an editable curve such a gesture could add or move
    // points.
    window.sendMouse ({ 50.0f, 36.0f }, left);
    window.sendMouse ({ 70.0f, 20.0f }, left);
    window.releaseMouse ({ 70.0f, 20.0f });
    EXPECT_EQ (f.model.getPoints().size(), before);
    EXPECT_EQ (f.display.getUndoHistory().size(), 1);
}

TEST (ClickableWavetableSingleStepDisplay, ContactSheetOfEveryPaletteEntry)
{
    Preview f;
    constexpr int columns = 5, width = 99, height = 72;
    juce::Image sheet (juce::Image::ARGB, columns * width, 4 * height, true);
    juce::Graphics g (sheet);
    g.fillAll (ZRKPalette::get().grey[9]);

    for (int mode = 0; mode <= 19; ++mode)
    {
        SCOPED_TRACE (mode);
        const auto image = f.paint (mode, 0.5f);
        // Twenty modes fill five columns and four rows: mode 13 goes to column 3, row 2, at (297,
        // 144).
        g.drawImageAt (image, (mode % columns) * width, (mode / columns) * height);

        // Every drawing stays inside the box's tenth-wide margin.
        const auto ink = inkBounds (image, juce::Colours::transparentBlack);
        EXPECT_FALSE (ink.isEmpty());
        // The box is one to two pixels wider than the margin on each side, which leaves room for
        // the thickness of the lines.
        EXPECT_TRUE (juce::Rectangle<int> (8, 6, 83, 60).contains (ink)) << ink.toString();
    }

    writePng (sheet, "clickable-wavetable-previews");
}
