/*
 * Checks the drawing helpers by their results: pixels of small rendered images, the attributes of
 * a styled text and points inside a path. Expected values are worked out from the geometry, with
 * small tolerances for rounding. The conic tests share one red to blue gradient and one render
 * helper, so they differ in the number of turns alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ui/EditorHarness.h"
#include "tables/ZRKGlyphs.h"
#include "tables/ZRKTypefaces.h"
#include "ui/foundation/ZRKGraphics.h"

namespace
{
    const juce::ColourGradient redToBlue (juce::Colours::red, 0.0f, 0.0f, juce::Colours::blue, 100.0f, 0.0f, false);

    juce::Image conic (float turns)
    {
        // The odd size puts pixel (20, 20) exactly in the middle, with 20 pixels on either side.
        return vrex::test::ui::render (41, 41, [&] (juce::Graphics& g)
        {
            ZRKGraphics::fillConicGradient (g, redToBlue, { 0, 0, 41, 41 }, turns);
        });
    }

    int largestChannelDifference (juce::Colour a, juce::Colour b)
    {
        // The channels are unsigned bytes, but subtraction promotes them to int, so a negative
        // difference survives until abs.
        return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
    }
}

TEST (ZRKGraphics, ConicGradientStartsLeftOfTheCentreAndRunsClockwise)
{
    const auto image = conic (0.0f);

    // Position along the gradient: the angle from the centre (20, 20), from -pi at the left, in turns.
    for (const auto& [x, y] : { std::pair { 0, 20 }, std::pair { 20, 0 }, std::pair { 40, 20 }, std::pair { 20, 40 }, std::pair { 5, 35 }, std::pair { 35, 6 } })
    {
        const auto angle = std::atan2 (static_cast<double> (y - 20), static_cast<double> (x - 20));
        auto t = (angle + juce::MathConstants<double>::pi) / juce::MathConstants<double>::twoPi;
        // The left pixel (0, 20) has the angle pi, which gives t = 1, the blue end. Taking off the
        // whole part turns it into 0, the red start. The top gives 0.25, the right 0.5 and the
        // bottom 0.75.
        t -= std::floor (t);
        const auto expected = redToBlue.getColourAtPosition (t);
        EXPECT_LE (largestChannelDifference (image.getPixelAt (x, y), expected), 3) << x << ", " << y << " t " << t;
    }
}

TEST (ZRKGraphics, ConicGradientOfOneAndAQuarterTurnsEqualsNoTurn)
{
    const auto none = conic (0.0f);
    const auto shifted = conic (1.25f);
    // Half of the 1.25 period serves as a counter-check: without it, a fill that ignored the turns
    // would pass. At the left pixel it should show a mix from mid-gradient instead of pure red.
    const auto half = conic (0.625f);

    int worst = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            worst = std::max (worst, largestChannelDifference (none.getPixelAt (x, y), shifted.getPixelAt (x, y)));

    EXPECT_LE (worst, 1);   // at most one lookup entry apart where the phase rounds the other way
    EXPECT_GT (largestChannelDifference (none.getPixelAt (0, 20), half.getPixelAt (0, 20)), 100);
}

TEST (ZRKGraphics, AccidentalsTakeTheAccidentalTypefaceAtTwoThirdsOfTheHeight)
{
    const auto& glyphs = ZRKGlyphs::get();
    const auto font = juce::Font (ZRKTypefaces::get().uiTypeface).withPointHeight (30.0f);
    // Neighbours in the same font share one attribute, so the signs are kept apart by letters.
    const auto text = "F" + glyphs.sharp + "G" + glyphs.flat + glyphs.doubleSharp;
    const auto string = ZRKGraphics::makeTextWithAccidentals (text, font, juce::Colours::orange);

    // F, sharp, G, flat and double sharp make five runs. The last two stay apart without a letter
    // because their fonts differ.
    ASSERT_EQ (string.getNumAttributes(), 5);
    const auto symbolName = ZRKTypefaces::get().symbolTypeface->getName();

    const bool isAccidental[] { false, true, false, true, false };   // the double sharp keeps the font

    for (int i = 0; i < 5; ++i)
    {
        const auto& attribute = string.getAttribute (i);
        EXPECT_EQ (attribute.colour, juce::Colours::orange);

        if (isAccidental[i])
        {
            EXPECT_EQ (attribute.font.getTypefaceName(), symbolName) << i;
            // Two thirds of 30 points.
            EXPECT_NEAR (attribute.font.getHeightInPoints(), 20.0f, 0.01f) << i;
        }
        else
        {
            EXPECT_EQ (attribute.font, font) << i;
        }
    }
}

TEST (ZRKGraphics, HalfRingIsACrescentThatTapersToNothingAtBothEnds)
{
    const auto ring = ZRKGraphics::makeHalfRingPath (50.0f, 40.0f, 9.0f, 10.0f, 0.0f);
    const auto bounds = ring.getBounds();

    EXPECT_NEAR (bounds.getX(), 50.0f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 60.0f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 30.0f, 0.05f);
    EXPECT_NEAR (bounds.getBottom(), 50.0f, 0.05f);
    // The shape spans x 50 to 60 around the centre (50, 40). At the height of the centre the ring
    // reaches from 59 to 60, so 59.5 is inside, while 58 and 51 fall in the hollow.
    EXPECT_TRUE (ring.contains (59.5f, 40.0f));    // between the half-ellipse (x 9) and the half-circle (x 10)
    EXPECT_FALSE (ring.contains (58.0f, 40.0f));
    EXPECT_FALSE (ring.contains (51.0f, 40.0f));

    const auto turned = ZRKGraphics::makeHalfRingPath (50.0f, 40.0f, 9.0f, 10.0f, juce::MathConstants<float>::pi);
    // Half a turn mirrors the crescent to the left, so the point 9.5 from the centre is now at
    // 40.5.
    EXPECT_TRUE (turned.contains (40.5f, 40.0f));
}

TEST (ZRKGraphics, FadedLineIsGreyInTheMiddleAndFadesAtTheEnds)
{
    const auto image = vrex::test::ui::render (200, 10, [] (juce::Graphics& g)
    {
        ZRKGraphics::drawFadedLine (g, 5.0f, 0.0f, 200.0f, juce::Colour (0xff6f788a).withAlpha (0.0f));
    });

    // The line is centred on y 5, the border between pixel rows 4 and 5, so the stronger of the
    // two rows counts.
    auto alphaAt = [&] (int x) { return std::max (image.getPixelAt (x, 4).getAlpha(), image.getPixelAt (x, 5).getAlpha()); };

    // The line may be partly transparent even in the middle, so alpha is set to full here and
    // judged separately below.
    EXPECT_LE (largestChannelDifference (image.getPixelAt (100, 4).withAlpha (1.0f), juce::Colour (0xff6f788a)), 2);
    EXPECT_GT (alphaAt (100), 100);
    EXPECT_LT (alphaAt (2), 10);
    EXPECT_LT (alphaAt (197), 10);
    EXPECT_EQ (image.getPixelAt (100, 0).getAlpha(), 0);
}
