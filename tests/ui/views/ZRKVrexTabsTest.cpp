/*
 * Drives a two-segment tab strip with synthetic mouse input and rendered snapshots, checking
 * selection, callbacks, hover state and pixel colours. The first two tests use a fixture that puts
 * the strip in a window, since their clicks and moves are sent through that window. The last two
 * build a bare strip, because layout and painting are all they look at. Checks within a test build
 * on one another: each click starts from the selection the previous one left.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKPalette.h"
#include "ui/views/ZRKVrexTabs.h"
#include "ui/views/ZRKVrexViewIcons.h"

namespace
{
    using namespace vrex::test::ui;

    constexpr int stripWidth = 120, stripHeight = 26;

    /** The main view's strip on a window of its own, counting its callbacks. */
    struct StripOnScreen
    {
        StripOnScreen()
        {
            tabs.playIcon = ZRKVrexViewIcons::make (ZRKVrexViewIcons::play);
            tabs.engineIcon = ZRKVrexViewIcons::make (ZRKVrexViewIcons::engine);
            tabs.playTooltip = "Play View";
            tabs.engineTooltip = "Engine View";
            // Both callbacks capture this, so the fixture has to stay where it was constructed;
            // copying or moving it would leave them counting on the old object.
            tabs.onPlaySelected = [this] { ++playCalls; };
            tabs.onEngineSelected = [this] { ++engineCalls; };
            tabs.setBounds (0, 0, stripWidth, stripHeight);
        }

        void click (float x)
        {
            window.pressMouse ({ x, 13.0f });
            window.releaseMouse ({ x, 13.0f });
        }

        // Declaration order matters: the strip takes the services and the window takes the strip,
        // and destruction in reverse removes the window while the strip still exists.
        EditorServices services;
        ZRKVrexTabs tabs { &services };
        DesktopWindow window { tabs, stripWidth, stripHeight };
        int playCalls = 0, engineCalls = 0;
    };
}

TEST (ZRKVrexTabs, ThePressedHalfIsDecidedByIntegerHalfWidthAndOnlyTheUnselectedSegmentCallsBack)
{
    StripOnScreen f;
    EXPECT_FLOAT_EQ (f.tabs.getDividerX(), 60.0f);

    // With a width of 120 the split is at 120 / 2 = 60, so 59 is the last column of Play and 60
    // the first of Engine.
    f.click (59.0f);
    EXPECT_EQ (f.playCalls, 0) << "Play is already selected";
    EXPECT_TRUE (f.tabs.playSelected);

    f.click (60.0f);
    EXPECT_EQ (f.engineCalls, 1);
    EXPECT_FALSE (f.tabs.playSelected);

    f.click (119.0f);
    EXPECT_EQ (f.engineCalls, 1) << "Engine is already selected";

    f.click (59.0f);
    EXPECT_EQ (f.playCalls, 1);
    EXPECT_TRUE (f.tabs.playSelected);
}

TEST (ZRKVrexTabs, TheSelectedSegmentIsFilledPurpleAndHoverDarkensItsIconAndNamesIt)
{
    StripOnScreen f;
    const auto& palette = ZRKPalette::get();

    const auto playSelected = snapshot (f.tabs);
    EXPECT_EQ (pixelAt (playSelected, 50, 20), palette.purple2);
    EXPECT_EQ (pixelAt (playSelected, 70, 20), palette.grey6);

    f.window.moveMouse ({ 30.0f, 13.0f });
    EXPECT_EQ (f.tabs.getTooltip(), "Play View");
    EXPECT_EQ (f.tabs.getHover(), 1);
    // Taken while the pointer is still over Play; the colour counts further down depend on this
    // moment.
    const auto hoverPlay = snapshot (f.tabs);

    f.window.moveMouse ({ 90.0f, 13.0f });
    EXPECT_EQ (f.tabs.getTooltip(), "Engine View");
    EXPECT_EQ (f.tabs.getHover(), 2);

    f.click (90.0f);
    const auto engineSelected = snapshot (f.tabs);
    EXPECT_EQ (pixelAt (engineSelected, 50, 20), palette.grey6);
    EXPECT_EQ (pixelAt (engineSelected, 70, 20), palette.purple2);

    f.window.moveMouseAway();
    EXPECT_EQ (f.tabs.getTooltip(), juce::String());
    EXPECT_EQ (f.tabs.getHover(), 0);

    // The hovered icon is dark (grey 9), the other light (grey 2): count both in each half.
    const auto countIn = [] (const juce::Image& image, int fromX, int toX, juce::Colour colour)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = fromX; x < toX; ++x)
                count += image.getPixelAt (x, y) == colour ? 1 : 0;
        return count;
    };

    // Only exact colour matches count, so blended edge pixels are missed; hence a lower bound of
    // 20, while zero light pixels shows the whole hovered icon changed.
    EXPECT_GT (countIn (hoverPlay, 0, 60, palette.grey9), 20);
    EXPECT_EQ (countIn (hoverPlay, 0, 60, palette.grey2), 0);
    EXPECT_GT (countIn (hoverPlay, 60, 120, palette.grey2), 20);

    // Three images at four times size with 10 pixel margins: 3 * 480 + 4 * 10 = 1480 wide, drawn
    // at x = 10, 500 and 990.
    juce::Image sheet (juce::Image::ARGB, 3 * stripWidth * 4 + 40, stripHeight * 4 + 20, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (palette.grey10);
        int x = 10;
        for (const auto* image : { &playSelected, &hoverPlay, &engineSelected })
        {
            g.drawImage (*image, x, 10, stripWidth * 4, stripHeight * 4, 0, 0, stripWidth, stripHeight);
            x += stripWidth * 4 + 10;
        }
    }
    writePng (sheet, "ZRKVrexTabs");
}

TEST (ZRKVrexTabs, TheFlippedLayoutRebuildsOnceAndMirrorsTheRoundedEnds)
{
    struct CountingTabs : public ZRKVrexTabs
    {
        using ZRKVrexTabs::ZRKVrexTabs;
        void resized() override { ++layouts; ZRKVrexTabs::resized(); }
        int layouts = 0;
    };

    EditorServices services;
    CountingTabs tabs (&services);
    tabs.setBounds (0, 0, stripWidth, stripHeight);
    const auto normal = snapshot (tabs);
    // Setting the bounds has already triggered a layout, so the count restarts here and covers the
    // flip alone.
    tabs.layouts = 0;

    tabs.setFlippedLayout (true);
    tabs.setFlippedLayout (true);
    EXPECT_EQ (tabs.layouts, 1);

    const auto flipped = snapshot (tabs);

    // The rounded ends leave the top-left corner empty in the normal layout and the bottom-left when flipped.
    EXPECT_EQ (pixelAt (normal, 3, 2).getAlpha(), 0);
    // Row 23 mirrors row 2 in a strip 26 high: 25 - 2 = 23.
    EXPECT_NE (pixelAt (normal, 3, 23).getAlpha(), 0);
    EXPECT_NE (pixelAt (flipped, 3, 2).getAlpha(), 0);
    EXPECT_EQ (pixelAt (flipped, 3, 23).getAlpha(), 0);
}

TEST (ZRKVrexTabs, AStripNarrowerThanThreePixelsCollapsesWithoutFailing)
{
    EditorServices services;
    ZRKVrexTabs tabs (&services);
    tabs.setBounds (0, 0, 2, 26);
    EXPECT_FLOAT_EQ (tabs.getDividerX(), 1.0f);
    // The image is discarded; painting at this width is itself the check.
    snapshot (tabs);
}
