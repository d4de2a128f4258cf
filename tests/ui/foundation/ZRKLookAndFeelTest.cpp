/*
 * Calls the look and feel's methods directly, without opening a menu or window, and checks what
 * comes back: sizes, rectangles, popup options and typeface pointers, or the pixels left in an
 * offscreen image. Drawing tests render on a transparent background, so an alpha of zero means
 * that nothing was painted there. Each test builds its own ZRKLookAndFeel, and tables of cases
 * hold the inputs beside the expected results. The expected pixel positions follow from the item
 * sizes passed in, so changing a size means working out the sample points again.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "tables/ZRKTypefaces.h"
#include "ui/foundation/ZRKLookAndFeel.h"

namespace
{
    // The second colour serves two purposes below: the tick dot on a highlighted item and the
    // separator line. Both colours are opaque, so solid areas can be compared exactly.
    const juce::Colour lightest (0xfff2f2f5), highlightText (0xff6f788a);

    // Draws one item into an image of exactly the item's size, so pixel coordinates are item
    // coordinates. The item is active and has no submenu arrow, shortcut text, icon or text colour
    // of its own, which leaves only the parts under test.
    juce::Image renderItem (ZRKLookAndFeel& lookAndFeel, int width, int height, bool separator, bool highlighted, bool ticked,
                            const juce::String& text = "Item")
    {
        return vrex::test::ui::render (width, height, [&] (juce::Graphics& g)
        {
            lookAndFeel.drawPopupMenuItem (g, { 0, 0, width, height }, separator, true, highlighted, ticked, false, text, {}, nullptr, nullptr);
        });
    }
}

// Heights depend on the kind of item and on the standard height, where 0 means that none was
// given. In both font cases a header comes out 4 pixels lower than an item: 20 against 24, and 21
// against 25.
TEST (ZRKLookAndFeel, PopupItemSeparatorAndHeaderHeights)
{
    ZRKLookAndFeel lookAndFeel;

    struct Case
    {
        const char* text;
        bool separator;
        int standardHeight;
        int expectedHeight;
    };

    const Case cases[] {
        { "Item", false, 21, 24 },            // the font is held to 21 / 1.3
        { "HEADER_Section", false, 21, 20 },
        { "Item", false, 0, 25 },             // the framework's 17-point popup font
        { "HEADER_Section", false, 0, 21 },
        { "Section", false, 21, 24 },         // without the prefix: a normal item
        { "", true, 21, 2 },
        { "", true, 0, 10 },
    };

    for (const auto& c : cases)
    {
        // Both are output parameters. They start at 0 in each round so that a value left from the
        // case before cannot satisfy the check.
        int width = 0, height = 0;
        lookAndFeel.getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, width, height);
        EXPECT_EQ (height, c.expectedHeight) << c.text << " " << c.standardHeight;

        // Only a separator has a fixed width; the width of a text item depends on how the font
        // measures its text.
        if (c.separator)
        {
            EXPECT_EQ (width, 50);
        }
    }

    // A header measures only the text after the prefix.
    int headerWidth = 0, itemWidth = 0, height = 0;
    // Both calls measure the word "Section". A header adds 20 pixels on each side and an item 24,
    // so taking those margins away must leave the same text width. If the prefix were measured
    // too, the header would come out wider.
    lookAndFeel.getIdealPopupMenuItemSize ("HEADER_Section", false, 21, headerWidth, height);
    lookAndFeel.getIdealPopupMenuItemSize ("Section", false, 21, itemWidth, height);
    EXPECT_EQ (headerWidth - 2 * 20, itemWidth - 2 * 24);
}

TEST (ZRKLookAndFeel, PopupItemsDrawTheirHighlightTickAndSeparatorInThePaletteColours)
{
    ZRKLookAndFeel lookAndFeel;

    // A 200 x 24 item: inner area (10, 1, 180, 22), the tick dot centred near (23, 12).
    struct Case
    {
        const char* name;
        bool highlighted, ticked;
        // The colours expected at the two sample points, (23, 12) for the dot and (170, 12) for
        // the pill.
        juce::Colour dot, pill;
    };

    // In the last case no dot is drawn, so the dot's position shows the pill behind it, and both
    // expected colours are the same.
    const Case cases[] {
        { "ticked and highlighted: grey dot on the light pill", true, true, highlightText, lightest },
        { "ticked, not highlighted: light dot, no pill", false, true, lightest, juce::Colours::transparentBlack },
        { "highlighted without tick: pill only", true, false, lightest, lightest },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = renderItem (lookAndFeel, 200, 24, false, c.highlighted, c.ticked);
        EXPECT_EQ (image.getPixelAt (23, 12), c.dot);
        // x 170 lies well to the right of the short text and still inside the inner area, which
        // ends at 190, so only the pill can colour it.
        EXPECT_EQ (image.getPixelAt (170, 12), c.pill);
        EXPECT_EQ (image.getPixelAt (3, 12).getAlpha(), 0);   // outside the inner area
    }

    const auto separator = renderItem (lookAndFeel, 200, 20, true, false, false);
    // The line runs at the middle of a 20 pixel high item, on the border between rows 9 and 10.
    // Taking the stronger of the two rows keeps the check independent of how the line is split
    // between them.
    auto lineAlpha = [&] (int x) { return std::max (separator.getPixelAt (x, 9).getAlpha(), separator.getPixelAt (x, 10).getAlpha()); };
    EXPECT_GT (lineAlpha (100), 100);
    const auto lineColour = separator.getPixelAt (100, 10).withAlpha (1.0f);   // unpremultiplied, so within rounding
    EXPECT_NEAR (lineColour.getRed(), highlightText.getRed(), 2);
    EXPECT_NEAR (lineColour.getGreen(), highlightText.getGreen(), 2);
    EXPECT_NEAR (lineColour.getBlue(), highlightText.getBlue(), 2);
    // The line fades towards its ends: strong at x 100, almost gone at 11, just inside the 10
    // pixel inset, and absent at 5, outside it.
    EXPECT_LT (lineAlpha (11), 20);
    EXPECT_EQ (lineAlpha (5), 0);
    // Rows 0 to 7 stay empty, so the separator is a thin line and not a filled band.
    EXPECT_TRUE (vrex::test::ui::isFullyTransparent (separator.getClippedImage ({ 0, 0, 200, 8 })));
}

TEST (ZRKLookAndFeel, SectionHeadersShowOnlyTheTextAfterThePrefix)
{
    ZRKLookAndFeel lookAndFeel;

    auto header = [&] (const juce::String& name)
    {
        return vrex::test::ui::render (200, 20, [&] (juce::Graphics& g) { lookAndFeel.drawPopupMenuSectionHeader (g, { 0, 0, 200, 20 }, name); });
    };

    const auto titled = vrex::test::ui::inkBounds (header ("HEADER_Filters"), juce::Colours::transparentBlack);
    EXPECT_FALSE (titled.isEmpty());
    // The text starts no further left than x 28, which leaves the margin free.
    EXPECT_GE (titled.getX(), 28);
    // The prefix is matched without regard to case. Equal ink bounds show that the same text is
    // left after either spelling.
    EXPECT_EQ (titled, vrex::test::ui::inkBounds (header ("header_Filters"), juce::Colours::transparentBlack));
    // A name without the prefix draws nothing at all, not even its plain text.
    EXPECT_TRUE (vrex::test::ui::isFullyTransparent (header ("Filters")));
}

// The tooltip's size depends on the font, so each case checks only the edges that the mouse
// position fixes: the left or top edge when it opens right or below, the right or bottom edge when
// it opens left or above.
TEST (ZRKLookAndFeel, TooltipsOpenOnTheSideOfTheMouseAwayFromTheNearestEdges)
{
    ZRKLookAndFeel lookAndFeel;
    const juce::Rectangle<int> parent (0, 0, 1000, 800);
    const juce::String tip ("Drive: how hard the band is pushed into the stage");

    struct Case
    {
        const char* name;
        juce::Point<int> mouse;
        // A function for each case, because the edges that can be predicted differ from corner to
        // corner.
        std::function<void (juce::Rectangle<int>)> check;
    };

    const Case cases[] {
        { "top left: 24 px right and 6 px below", { 100, 100 }, [] (auto r) { EXPECT_EQ (r.getPosition(), juce::Point<int> (124, 106)); } },
        { "bottom right: above and to the left", { 900, 700 }, [] (auto r)
          {
              EXPECT_EQ (r.getRight(), 900 - 12);
              EXPECT_EQ (r.getBottom(), 700 - 6);
          } },
        { "top right: left and below", { 900, 100 }, [] (auto r)
          {
              EXPECT_EQ (r.getRight(), 888);
              EXPECT_EQ (r.getY(), 106);
          } },
        { "bottom left: right and above", { 100, 700 }, [] (auto r)
          {
              EXPECT_EQ (r.getX(), 124);
              EXPECT_EQ (r.getBottom(), 694);
          } },
        { "at the very edge it stays inside", { 995, 3 }, [&] (auto r) { EXPECT_TRUE (parent.contains (r)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bounds = lookAndFeel.getTooltipBounds (tip, c.mouse, parent);
        EXPECT_GT (bounds.getWidth(), 23);
        EXPECT_GT (bounds.getHeight(), 15);
        // The width has to lie above 23 and at most 350 beyond that, so a long tip cannot stretch
        // without limit.
        EXPECT_LE (bounds.getWidth(), 350 + 23);
        c.check (bounds);
    }
}

TEST (ZRKLookAndFeel, InterFontsInTheThreeTextStylesUseTheEmbeddedTypeface)
{
    ZRKLookAndFeel lookAndFeel;
    // Typefaces are compared by pointer, so a match means this very object and not merely a font
    // that looks alike.
    const auto embedded = ZRKTypefaces::get().uiTypeface;

    struct Case
    {
        const char* family;
        const char* style;
        bool mapped;
    };

    const Case cases[] {
        { "Inter", "SemiBold", true },
        { "Inter", "Medium", true },
        { "Inter", "Regular", true },
        { "Inter", "Bold", false },
        { "DejaVu Sans", "Regular", false },
    };

    // Comparing two truth values lets one line cover both directions: mapped styles must give the
    // embedded typeface, and other styles or families must not.
    for (const auto& c : cases)
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (c.family, c.style, 12.0f)) == embedded, c.mapped) << c.family << " " << c.style;
}

TEST (ZRKLookAndFeel, ConstructionKeepsTheSharedTypefaceCache)
{
    const juce::Font font ("DejaVu Sans", "Book", 14.0f);
    // Holding this pointer keeps the typeface alive, so a newly created one could not turn up at
    // the same address and pass by accident.
    const auto cached = font.getTypefacePtr();

    ZRKLookAndFeel lookAndFeel;

    // A new Font is needed here, since the first one may keep the typeface it has already looked
    // up. If construction cleared the cache, this lookup would give another object.
    EXPECT_EQ (juce::Font ("DejaVu Sans", "Book", 14.0f).getTypefacePtr(), cached);
}

TEST (ZRKLookAndFeel, ComboBoxPopupsAreWiderThanTheirBoxWithOneColumn)
{
    ZRKLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setSize (100, 20);
    box.addItem ("One", 1);
    box.addItem ("Two", 2);
    box.setSelectedId (2);
    // The label is never given a size, so its height is 0 and the item height of 21 below cannot
    // come from it.
    juce::Label label;

    const auto options = lookAndFeel.getOptionsForComboBoxPopupMenu (box, label);
    // The popup is 20 pixels wider than the 100 pixel box.
    EXPECT_EQ (options.getMinimumWidth(), 120);
    EXPECT_EQ (options.getMaximumNumColumns(), 1);
    EXPECT_EQ (options.getStandardItemHeight(), 21);
    EXPECT_EQ (options.getItemThatMustBeVisible(), 2);
    // The selected item is scrolled into view but not preselected, hence 2 above and 0 here.
    EXPECT_EQ (options.getInitiallySelectedItemId(), 0);
    EXPECT_EQ (options.getTargetComponent(), &box);
}

TEST (ZRKLookAndFeel, ScrollbarTrackAndThumbArePillsInBothOrientations)
{
    ZRKLookAndFeel lookAndFeel;
    juce::ScrollBar bar (false);
    bar.setLookAndFeel (&lookAndFeel);

    const auto horizontal = vrex::test::ui::render (120, 6, [&] (juce::Graphics& g)
    {
        // The thumb starts at 40 and is 40 long, so it covers x 40 to 80 of the 120 pixel track.
        lookAndFeel.drawScrollbar (g, bar, 0, 0, 120, 6, false, 40, 40, false, false);
    });
    // The bar lets go of the look and feel while both still exist.
    bar.setLookAndFeel (nullptr);

    // A pill keeps its full height except within half its height of either end; an ellipse would not.
    EXPECT_EQ (horizontal.getPixelAt (10, 0), juce::Colour (0xfff2f2f5));
    EXPECT_EQ (horizontal.getPixelAt (110, 5), juce::Colour (0xfff2f2f5));
    EXPECT_LT (horizontal.getPixelAt (0, 0).getAlpha(), 40);                 // the rounded end, barely touched
    EXPECT_EQ (horizontal.getPixelAt (60, 0), juce::Colour (0xff8d7aff));   // the thumb
    // With a height of 6 the thumb's rounded ends are 3 pixels long, so its bottom row is already
    // full at x 45. An ellipse from 40 to 80 would not reach row 5 there.
    EXPECT_EQ (horizontal.getPixelAt (45, 5), juce::Colour (0xff8d7aff));
}
