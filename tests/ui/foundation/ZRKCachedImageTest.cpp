/*
 * Counts how often a cached image runs its render callback while its area and the pixel scale of
 * the target change. The image learns the scale from the context it is drawn into, so the first
 * draw has to come before a new area can be rendered at once. Later draws copy the stored pixels
 * as long as area and scale stay the same. Sizes and sample pixels show that the 100 x 50 design
 * is stretched to the area in real pixels.
 */
#include <gtest/gtest.h>

#include "ui/foundation/ZRKCachedImage.h"

namespace
{
    /** A 100 x 50 design: red on its left half, blue on its right half; counts its renders. */
    struct CachedImageFixture
    {
        int renders = 0;

        // The callback keeps a pointer to this fixture, so the fixture must stay where it was
        // built and not be copied or moved.
        ZRKCachedImage image { { 100.0f, 50.0f }, [this] (juce::Graphics& g)
                               {
                                   ++renders;
                                   g.setColour (juce::Colours::red);
                                   g.fillRect (0.0f, 0.0f, 50.0f, 50.0f);
                                   g.setColour (juce::Colours::blue);
                                   g.fillRect (50.0f, 0.0f, 50.0f, 50.0f);
                               } };

        /** Draws the image into a 300 x 200 target whose context has the given pixel scale. */
        juce::Image drawAt (float pixelScale)
        {
            // The target is sized in real pixels, 600 x 400 at scale 2, while the transform below
            // keeps the drawing coordinates at 300 x 200.
            juce::Image target (juce::Image::ARGB, juce::roundToInt (300 * pixelScale), juce::roundToInt (200 * pixelScale), true);
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (pixelScale));
            image.draw (g);
            return target;
        }
    };
}

TEST (ZRKCachedImage, RendersOnceForEachNewAreaOrPixelScale)
{
    CachedImageFixture f;

    f.image.setArea ({ 10.0f, 20.0f, 200.0f, 100.0f });
    EXPECT_EQ (f.renders, 0) << "the pixel scale is unknown before the first draw";

    auto drawn = f.drawAt (1.0f);
    EXPECT_EQ (f.renders, 1);
    EXPECT_EQ (f.image.scale, 1.0f);
    EXPECT_EQ (f.image.scaledImage.getBounds(), juce::Rectangle<int> (200, 100));

    // Stretched into the area: red left of its middle, blue right of it, nothing outside it.
    EXPECT_EQ (drawn.getPixelAt (60, 70), juce::Colours::red);
    EXPECT_EQ (drawn.getPixelAt (160, 70), juce::Colours::blue);
    EXPECT_EQ (drawn.getPixelAt (5, 70).getAlpha(), 0);
    EXPECT_EQ (drawn.getPixelAt (250, 70).getAlpha(), 0);

    f.drawAt (1.0f);
    f.image.setArea ({ 10.0f, 20.0f, 200.0f, 100.0f });
    EXPECT_EQ (f.renders, 1) << "same scale, same area: pixels copied only";

    // The scale is known by now, so the new area is rendered inside setArea, before any draw.
    f.image.setArea ({ 0.0f, 0.0f, 120.0f, 60.0f });
    EXPECT_EQ (f.renders, 2);
    EXPECT_EQ (f.image.scaledImage.getBounds(), juce::Rectangle<int> (120, 60));
    f.drawAt (1.0f);
    EXPECT_EQ (f.renders, 2);

    // At pixel scale 2 the image has twice the area's size in each direction.
    drawn = f.drawAt (2.0f);
    EXPECT_EQ (f.renders, 3);
    EXPECT_EQ (f.image.scale, 2.0f);
    EXPECT_EQ (f.image.scaledImage.getBounds(), juce::Rectangle<int> (240, 120));
    // Pixels are read in target coordinates: the 120 x 60 area covers 240 x 120 pixels here, with
    // the colour change at x = 120.
    EXPECT_EQ (drawn.getPixelAt (100, 60), juce::Colours::red);
    EXPECT_EQ (drawn.getPixelAt (140, 60), juce::Colours::blue);
    EXPECT_EQ (drawn.getPixelAt (250, 60).getAlpha(), 0);
    f.drawAt (2.0f);
    EXPECT_EQ (f.renders, 3);
}

TEST (ZRKCachedImage, AnEmptyAreaKeepsThePreviousImageAndDrawsNothing)
{
    CachedImageFixture f;
    f.image.setArea ({ 0.0f, 0.0f, 200.0f, 100.0f });
    f.drawAt (1.0f);
    ASSERT_EQ (f.renders, 1);
    // Copies of a juce::Image share their pixels and compare equal only while they do, so the
    // checks below prove that the image was not replaced, not just that it looks alike.
    const auto previous = f.image.scaledImage;

    // The third area is not empty, but 0.2 wide is less than one pixel, even at scale 2 where it
    // makes 0.4.
    for (const auto empty : { juce::Rectangle<float> (0.0f, 0.0f, 0.0f, 100.0f), juce::Rectangle<float> (0.0f, 0.0f, 200.0f, 0.0f), juce::Rectangle<float> (0.0f, 0.0f, 0.2f, 100.0f) })
    {
        f.image.setArea (empty);
        f.image.rebuild();
        EXPECT_EQ (f.image.scaledImage, previous) << empty.toString();

        const auto drawn = f.drawAt (2.0f);
        EXPECT_EQ (f.image.scaledImage, previous) << "a new pixel scale with no pixels in the area renders nothing";
        // Goes back to scale 1, so that the draw at scale 2 is a change again for the next area.
        f.drawAt (1.0f);

        // The 0.2 wide area is left out, as it is not empty and nothing is claimed about its
        // pixels.
        if (empty.isEmpty())
        {
            EXPECT_EQ (drawn.getPixelAt (0, 0).getAlpha(), 0) << "nothing drawn into an empty area";
        }
    }

    EXPECT_EQ (f.renders, 1);
    EXPECT_EQ (previous.getBounds(), juce::Rectangle<int> (200, 100));
}
