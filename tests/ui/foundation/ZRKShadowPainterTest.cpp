/*
 * Checks the blur on its own against exact arithmetic, then the painter that uses it for shadows
 * around a path. Blur tests work on single-channel masks and compare alpha values only; painter
 * tests draw a 40 x 30 rectangle at (20, 20) and sample pixels inside, beside and beyond it. The
 * cache tests write a marker pixel into the painter's cached image: if it survives the next draw
 * the rendering was reused, and if it is gone the shadow was rendered again. They reach into the
 * painter's public layers, cachedImage and cacheValid for this.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/ui/EditorHarness.h"
#include "ui/foundation/ZRKShadowPainter.h"

namespace
{
    // The last argument clears the image, so every pixel starts at alpha 0 and a test sets only
    // what it needs.
    juce::Image makeMask (int width, int height)
    {
        return juce::Image (juce::Image::SingleChannel, width, height, true);
    }

    juce::Path rectanglePath (float x, float y, float w, float h)
    {
        juce::Path path;
        path.addRectangle (x, y, w, h);
        return path;
    }

    /** The blur of one line in double precision: triangle weights over 2r + 1 samples, edges repeated, divided by (r + 1)^2. */
    std::vector<double> referenceBlur (const std::vector<int>& line, int radius)
    {
        const auto n = static_cast<int> (line.size());
        std::vector<double> out (line.size());

        for (int x = 0; x < n; ++x)
        {
            double sum = 0.0;

            for (int k = -radius; k <= radius; ++k)
                sum += (radius + 1 - std::abs (k)) * line[static_cast<size_t> (std::clamp (x + k, 0, n - 1))];

            // The weights add up to (r + 1)^2, so a constant line keeps its value. For radius 2
            // they are 1, 2, 3, 2, 1, which makes 9.
            out[static_cast<size_t> (x)] = sum / ((radius + 1) * (radius + 1));
        }

        return out;
    }
}

// A blur with repeated edges must give back a flat image exactly, whatever its radius. Any
// rounding drift in the sums or an edge handled wrongly shows up as a changed level.
TEST (ZRKShadowPainter, StackBlurKeepsEveryConstantImageConstant)
{
    // The fixed seed makes the same 40 trials run each time, so a failure can be repeated.
    std::mt19937 random (7);

    for (int trial = 0; trial < 40; ++trial)
    {
        const auto width = 1 + static_cast<int> (random() % 40);
        const auto height = 1 + static_cast<int> (random() % 40);
        // Radii go up to 59 and sides only up to 40, so many trials blur further than the image
        // reaches and rely on the repeated edge pixels.
        const auto radius = static_cast<int> (random() % 60);
        const auto level = static_cast<juce::uint8> (random() % 256);
        SCOPED_TRACE (juce::String::formatted ("%dx%d radius %d level %d", width, height, radius, level).toStdString());

        auto image = makeMask (width, height);
        image.clear (image.getBounds(), juce::Colour::fromRGBA (0, 0, 0, level));
        ZRKShadowPainter::stackBlur (image, radius);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), level) << x << ", " << y;
    }
}

TEST (ZRKShadowPainter, StackBlurOfALineMatchesTheTriangleFilterInDoublePrecision)
{
    std::mt19937 random (11);

    // 254 is far longer than the 97 samples, so there the window covers the whole line and counts
    // the end samples many times.
    for (const auto radius : { 2, 3, 7, 30, 254 })
    {
        SCOPED_TRACE (radius);
        std::vector<int> line (97);
        for (auto& v : line)
            v = static_cast<int> (random() % 256);

        // The image is one pixel high. Blurring down a column of one repeated value changes
        // nothing, so the result is the horizontal filter alone and can be compared with a
        // one-dimensional reference.
        auto image = makeMask (static_cast<int> (line.size()), 1);
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, 0, juce::Colour::fromRGBA (0, 0, 0, static_cast<juce::uint8> (line[static_cast<size_t> (x)])));

        ZRKShadowPainter::stackBlur (image, radius);
        const auto expected = referenceBlur (line, radius);

        // The algorithm's multiplier rounds 1 / (r + 1)^2 up a little and its shift truncates.
        for (int x = 0; x < image.getWidth(); ++x)
            EXPECT_NEAR (image.getPixelAt (x, 0).getAlpha(), expected[static_cast<size_t> (x)], 1.0) << "x " << x;
    }
}

// Blurs a single full pixel in the middle of the mask, whose spread depends directly on the radius
// used.
TEST (ZRKShadowPainter, RadiiBelowTwoBlurAsRadiusTwo)
{
    auto blurred = [] (int radius)
    {
        auto image = makeMask (15, 9);
        image.setPixelAt (7, 4, juce::Colour::fromRGBA (0, 0, 0, 255));
        ZRKShadowPainter::stackBlur (image, radius);
        return image;
    };

    const auto two = blurred (2);
    const auto three = blurred (3);

    for (const auto radius : { 0, 1 })
    {
        const auto small = blurred (radius);

        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 15; ++x)
                ASSERT_EQ (small.getPixelAt (x, y), two.getPixelAt (x, y)) << "radius " << radius;
    }

    // Shows that the comparison can tell radii apart. By the triangle weights, the middle keeps
    // 255 x (3/9)^2, about 28, at radius 2 but 255 x (4/16)^2, about 16, at radius 3.
    EXPECT_NE (two.getPixelAt (7, 4), three.getPixelAt (7, 4));
}

TEST (ZRKShadowPainter, PresetsOutsideTheTableDrawNothingAndTableEntriesDrawBelowTheShape)
{
    // 32 is the first number past the last valid preset, 31; the others are a negative and a
    // distant one.
    for (const auto preset : { 32, -1, 99 })
    {
        // A fresh painter in each round, so the empty layer list cannot be left over from an
        // earlier preset.
        ZRKShadowPainter painter;
        painter.setPreset (preset);
        EXPECT_TRUE (painter.layers.empty());

        const auto image = vrex::test::ui::render (80, 70, [&] (juce::Graphics& g)
        {
            painter.drawForPath (g, { 0, 0, 80, 70 }, rectanglePath (20, 20, 40, 30));
        });
        EXPECT_TRUE (vrex::test::ui::isFullyTransparent (image)) << "preset " << preset;
    }

    // Preset 31: one black layer at alpha a1, offset 1 down, blur 2.
    ZRKShadowPainter painter;
    // The rectangle covers rows 20 to 49, so with the offset its shadow covers rows 21 to 50
    // before blurring. The rows sampled below are chosen from that.
    painter.setPreset (31);
    ASSERT_EQ (painter.layers.size(), 1u);

    const auto image = vrex::test::ui::render (80, 70, [&] (juce::Graphics& g)
    {
        painter.drawForPath (g, { 0, 0, 80, 70 }, rectanglePath (20, 20, 40, 30));
    });

    EXPECT_EQ (image.getPixelAt (40, 35).getAlpha(), 0xa1);   // under the shape: the full layer alpha
    EXPECT_GT (image.getPixelAt (40, 51).getAlpha(), 0);      // just below it: the offset blurred edge
    // Row 51 is the first one below the moved shadow and within the blur of 2. Row 18 is three
    // rows above its top, so it must be weaker.
    EXPECT_GT (image.getPixelAt (40, 51).getAlpha(), image.getPixelAt (40, 18).getAlpha()); // offset down, not up
    EXPECT_EQ (image.getPixelAt (40, 60).getAlpha(), 0);      // beyond offset and blur
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
}

// An inner shadow darkens the inside along the edges and must be cut off at the outline.
TEST (ZRKShadowPainter, InnerLayersDrawOnlyInsideTheShape)
{
    ZRKShadowPainter painter;
    painter.setPreset (16);
    ASSERT_TRUE (painter.layers.front().inner);

    const auto image = vrex::test::ui::render (80, 70, [&] (juce::Graphics& g)
    {
        painter.drawForPath (g, { 0, 0, 80, 70 }, rectanglePath (20, 20, 40, 30));
    });

    EXPECT_GT (image.getPixelAt (40, 21).getAlpha(), 0);  // inside, at the top edge
    // Row 19 lies one above the top edge and row 52 a little below the bottom one. Any colour
    // there would mean that the shadow spilled out.
    EXPECT_EQ (image.getPixelAt (40, 19).getAlpha(), 0);  // outside
    EXPECT_EQ (image.getPixelAt (40, 52).getAlpha(), 0);
}

TEST (ZRKShadowPainter, AtAWindowScaleRendersInTheScreensPixelsOnceAndCopiesThemOneToOne)
{
    // Preset 0 at scale 2 against the same layers with every length doubled, at scale 1.
    ZRKShadowPainter scaled, reference;
    scaled.setPreset (0);
    // Written straight into the layers instead of through a preset. Halved, the entries give
    // preset 0's own lengths: offset 3 with blur 6, and offset -3 with blur 4.
    reference.layers = { { 0x40606170, 6, 6, 12, 0, false }, { 0xffffffff, -6, -6, 8, 0, false } };
    juce::Image target (juce::Image::ARGB, 160, 140, true), expected (juce::Image::ARGB, 160, 140, true);

    {
        // Each Graphics lives in its own block so that its drawing is finished before the pixels
        // are read.
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        scaled.drawForPath (g, { 0, 0, 80, 70 }, rectanglePath (20, 20, 40, 30));
    }

    {
        juce::Graphics g (expected);
        // Area and outline are doubled by hand here, as the layers were, so both images should
        // show the same shadow in the same pixels.
        reference.drawForPath (g, { 0, 0, 160, 140 }, rectanglePath (40, 40, 80, 60));
    }

    EXPECT_EQ (scaled.cachedImage.getBounds(), juce::Rectangle<int> (160, 140)) << "rendered in the pixels drawn into";
    // The reach is given in unscaled units, 6 + 3 + 1 = 10, although the cache was rendered at
    // twice the size.
    EXPECT_EQ (scaled.getReach(), 10) << "preset 0's widest layer: blur 6, offset 3 and a pixel";

    // The shadow of the outline at twice the size, pixel for pixel: no stretched, softer copy.
    for (int y = 0; y < 140; y += 3)
        for (int x = 0; x < 160; x += 3)
            ASSERT_EQ (target.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;

    // Drawn again at the same scale, the rendering is reused; at another scale it is rendered anew.
    const auto marker = juce::Colour (0xff123456);
    // The corner pixel works as a flag: a new rendering overwrites it, while a reused one keeps
    // it.
    scaled.cachedImage.setPixelAt (0, 0, marker);

    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        scaled.drawForPath (g, { 0, 0, 80, 70 }, rectanglePath (20, 20, 40, 30));
        EXPECT_EQ (scaled.cachedImage.getPixelAt (0, 0), marker);
    }

    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (1.5f));
        scaled.drawForPath (g, { 0, 0, 80, 70 }, rectanglePath (20, 20, 40, 30));
        EXPECT_NE (scaled.cachedImage.getPixelAt (0, 0), marker);
        // 80 x 1.5 = 120 and 70 x 1.5 = 105, so the cache follows the new scale and is not
        // resampled from the old one.
        EXPECT_EQ (scaled.cachedImage.getBounds(), juce::Rectangle<int> (120, 105));
    }
}

TEST (ZRKShadowPainter, RendersOncePerSizeOutlineAndPreset)
{
    ZRKShadowPainter painter;
    painter.setPreset (31);
    juce::Image target (juce::Image::ARGB, 120, 100, true);
    juce::Graphics g (target);
    const auto path = rectanglePath (20, 20, 40, 30);

    painter.drawForPath (g, { 0, 0, 80, 70 }, path);

    // A marker in the cache survives as long as nothing asks for a new rendering.
    const auto marker = juce::Colour (0xff123456);
    painter.cachedImage.setPixelAt (0, 0, marker);
    painter.drawForPath (g, { 0, 0, 80, 70 }, path);
    // Setting the preset that is already active must not throw the rendering away.
    painter.setPreset (31);
    painter.drawForPath (g, { 0, 0, 80, 70 }, path);
    EXPECT_EQ (painter.cachedImage.getPixelAt (0, 0), marker);

    struct Change
    {
        const char* name;
        std::function<void()> apply;
        juce::Rectangle<int> area;
        juce::Path path;
    };

    // The cases build on each other: the area, outline and preset of one carry over to the next,
    // so each draw differs from the draw before in one respect only. Reordering them would change
    // several things at once and hide which one caused the new rendering.
    const Change changes[] {
        { "another size", [] {}, { 0, 0, 100, 90 }, path },
        { "another outline", [] {}, { 0, 0, 100, 90 }, rectanglePath (10, 10, 40, 30) },
        { "another preset", [&] { painter.setPreset (19); }, { 0, 0, 100, 90 }, rectanglePath (10, 10, 40, 30) },
        { "cache cleared by the owner", [&] { painter.cacheValid = false; }, { 0, 0, 100, 90 }, rectanglePath (10, 10, 40, 30) },
    };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        // The marker goes in before the change is applied, since the previous case's rendering has
        // overwritten it.
        painter.cachedImage.setPixelAt (0, 0, marker);
        change.apply();
        painter.drawForPath (g, change.area, change.path);
        EXPECT_NE (painter.cachedImage.getPixelAt (0, 0), marker);
        // The cache takes the size of the whole area and not of the outline, and starts at the
        // origin.
        EXPECT_EQ (painter.cachedImage.getBounds(), change.area.withZeroOrigin());
    }
}
