/*
 * Draws a set of vector icons in one tint, first side by side on a contact sheet saved for
 * viewing, then one by one at their page size for the checks. Each single drawing must leave ink
 * on the page and none of it in the colour the artwork has before tinting. The outline heart has
 * one more check, on its tint mode, because filling it would make it look like the filled one.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "tables/ZRKPalette.h"
#include "ui/shell/ZRKPresetBrowserIcons.h"

namespace
{
    using namespace vrex::test::ui;

    struct IconCase
    {
        const char* name;
        const ZRKSvgIcon& icon;
        // The size in pixels of the page the icon is rendered on for its checks.
        int width, height;
    };

    // Cells are laid out in unscaled units and enlarged by the transform: 60 x 3 = 180 pixels per
    // icon, so ten icons make a sheet of 1800 x 180.
    constexpr int cellSize = 60;
    constexpr float sheetScale = 3.0f;
}

TEST (ZRKPresetBrowserIcons, EveryIconDrawsTintedWithinItsPageAndTheSheetIsWritten)
{
    const IconCase icons[] {
        { "favorite filled", ZRKPresetBrowserIcons::favoriteFilled(), 24, 24 },
        { "favorite outline", ZRKPresetBrowserIcons::favoriteOutline(), 24, 24 },
        { "all presets", ZRKPresetBrowserIcons::allPresets(), 44, 40 },
        { "user", ZRKPresetBrowserIcons::userPack(), 44, 40 },
        { "list", ZRKPresetBrowserIcons::listPack(), 44, 40 },
        { "factory", ZRKPresetBrowserIcons::factoryPack(), 44, 40 },
        { "artist", ZRKPresetBrowserIcons::artistPack(), 44, 40 },
        { "expansion", ZRKPresetBrowserIcons::expansionPack(), 44, 40 },
        { "chevron left", ZRKPresetBrowserIcons::chevronLeft(), 9, 12 },
        { "chevron right", ZRKPresetBrowserIcons::chevronRight(), 9, 12 },
    };

    const auto& palette = ZRKPalette::get();
    const auto background = palette.grey[9];
    const auto tint = palette.purple[0];
    const auto numIcons = static_cast<int> (std::size (icons));

    const auto sheet = render (juce::roundToInt (cellSize * numIcons * sheetScale), juce::roundToInt (cellSize * sheetScale), [&] (juce::Graphics& g)
    {
        g.addTransform (juce::AffineTransform::scale (sheetScale));

        for (int i = 0; i < numIcons; ++i)
        {
            // A copy, because setColour changes the icon, and the one returned by the icon
            // functions must keep its own colours.
            auto icon = icons[i].icon;
            icon.setColour (tint);
            icon.drawAt (g, juce::Rectangle<float> (static_cast<float> (i * cellSize), 0.0f, cellSize, cellSize), juce::Justification::centred);
        }
    }, background);
    writePng (sheet, "PresetBrowserIcons");

    for (int i = 0; i < numIcons; ++i)
    {
        SCOPED_TRACE (icons[i].name);
        auto icon = icons[i].icon;
        icon.setColour (tint);
        const auto page = render (icons[i].width, icons[i].height, [&] (juce::Graphics& g)
        {
            icon.drawWithin (g, juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (icons[i].width), static_cast<float> (icons[i].height)));
        }, background);

        // The bounds of the pixels that differ from the background; they are empty if the icon
        // failed to draw.
        const auto ink = inkBounds (page, background);
        EXPECT_FALSE (ink.isEmpty());
        EXPECT_TRUE (page.getBounds().contains (ink));

        // The tint reaches every part: no ink keeps the drawing's own light grey.
        int untinted = 0;

        // Only exact matches count, so blended edge pixels are not examined; a part the tint
        // missed shows up through its solid pixels.
        for (int y = 0; y < page.getHeight(); ++y)
            for (int x = 0; x < page.getWidth(); ++x)
                if (page.getPixelAt (x, y) == juce::Colour (0xfff2f2f5))
                    ++untinted;

        EXPECT_EQ (untinted, 0);
    }

    EXPECT_NE (ZRKPresetBrowserIcons::favoriteOutline().tintMode, ZRKSvgIcon::tintFillAndStroke) << "a tint must not fill the outline heart";
}
