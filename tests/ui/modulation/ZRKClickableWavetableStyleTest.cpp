#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"
#include "ui/modulation/ZRKClickableWavetableStyleBase.h"

namespace
{
    using namespace vrex::test::ui;
    using Point = ZRKClickableWavetableCurve;

    /** The product-styled editor, 338 x 178: a 320 x 160 area at (9, 9) with 20-pixel cells. */
    struct StyledEditor
    {
        StyledEditor()
        {
            editor.setBounds (0, 0, 338, 178);
            editor.setCallVBlankCallback (false);
        }

        void setCurve (juce::Array<Point> curve)
        {
            editor.getPointsForEditing() = curve;
            editor.commitPoints();
        }

        EditorServices services;
        ZRKClickableWavetable model;
        ZRKClickableWavetableComponent editor { &services, &model, 1, false };
    };
}

TEST (ClickableWavetableStyle, GridLinesAreWeightedByTheDivisionTheyMark)
{
    StyledEditor f;
    // A curve along the bottom leaves the area above it without fill.
    f.setCurve ({ Point { 0.0f, 1.0f, 0.0f, 1.0f, 0 }, Point { 1.0f, 1.0f, 0.5f, 1.0f, 0 } });
    f.model.setPhase (0.0);

    // At scale 2 every one-pixel line covers two whole pixels.
    const auto image = snapshot (f.editor, 2.0f);
    writePng (image, "clickable-wavetable-grid");
    const auto frame = ZRKPalette::get().grey[6];

    for (int column = 1; column < 16; ++column)
    {
        SCOPED_TRACE (column);
        const int expected = column == 8 ? 255 : column % 4 == 0 ? 191 : column % 2 == 0 ? 128 : 64;
        const auto pixel = pixelAt (image, 2 * (9 + 20 * column), 2 * (9 + 30));
        EXPECT_NEAR (pixel.getAlpha(), expected, 1);
        // The colour comes back from premultiplied storage, a few steps off at low alpha.
        EXPECT_NEAR (pixel.getRed(), frame.getRed(), 4);
        EXPECT_NEAR (pixel.getGreen(), frame.getGreen(), 4);
        EXPECT_NEAR (pixel.getBlue(), frame.getBlue(), 4);
    }

    for (int row = 1; row < 8; ++row)
    {
        SCOPED_TRACE (row);
        const int expected = row == 4 ? 255 : row % 2 == 0 ? 191 : 128;
        EXPECT_NEAR (pixelAt (image, 2 * (9 + 30), 2 * (9 + 20 * row)).getAlpha(), expected, 1);
    }
}

TEST (ClickableWavetableStyle, LineWeightsNeverDivideByZeroForSmallCounts)
{
    struct Case { int count; std::vector<int> alphas; };

    for (const auto& c : { Case { 2, { 255 } }, Case { 3, { 255, 255 } }, Case { 6, { 191, 191, 255, 191, 191 } },
                           Case { 5, { 191, 255, 191, 255 } }, Case { 12, { 128, 128, 191, 128, 128, 255, 128, 128, 191, 128, 128 } }, Case { 16, { 64, 128, 64, 191, 64, 128, 64, 255, 64, 128, 64, 191, 64, 128, 64 } } })
    {
        SCOPED_TRACE (c.count);
        std::vector<int> alphas;

        for (int i = 1; i < c.count; ++i)
            alphas.push_back (ZRKClickableWavetableStyleBase::gridLineAlpha (i, c.count));

        EXPECT_EQ (alphas, c.alphas);
    }
}

TEST (ClickableWavetableStyle, WithoutGridLinesTheFrameCurveAndEnlargedEndPointsAreStillDrawn)
{
    StyledEditor f;
    f.editor.gridVisible = false;
    f.setCurve ({ Point { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, Point { 0.5f, 0.5f, 0.25f, 0.5f, 0 }, Point { 1.0f, 0.5f, 0.75f, 0.5f, 0 } });
    f.model.setPhase (0.25);

    const auto image = snapshot (f.editor, 1.0f);
    writePng (image, "clickable-wavetable-no-grid");
    const auto light = ZRKPalette::get().grey[1];

    EXPECT_EQ (pixelAt (image, 9 + 20 * 8, 30).getAlpha(), 0);       // no column line
    EXPECT_GT (pixelAt (image, 9 + 100, 9).getAlpha(), 0);             // the area's frame
    // The curve line at y 89 covers half of rows 88 and 89 (the playhead sits at 25 %, x 89).
    EXPECT_GT (pixelAt (image, 9 + 200, 89).getAlpha(), 0x60);
    EXPECT_NEAR (pixelAt (image, 9 + 200, 89).getRed(), light.getRed(), 6);
    // At the same offset (2, 2) from its centre, the first point's dot (diameter 9) covers the pixel, an inner one's (6) does not.
    EXPECT_GT (pixelAt (image, 9 + 2, 89 + 2).getAlpha(), 0xe0);
    EXPECT_LT (pixelAt (image, 9 + 160 + 2, 89 + 2).getAlpha(), 0x60);
}
