/*
 * Checks that the tooltip font can draw the marks used in the help texts, and paints long texts as
 * tooltips onto one picture for a person to look at. The first test compares glyph outlines taken
 * straight from the typeface. The second asks the look and feel for each tooltip's size, then
 * draws it at the next free place of the sheet.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKGlyphs.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/foundation/ZRKLookAndFeel.h"

namespace
{
    using namespace vrex::test::ui;

    /** The outline the tooltip font draws for one character; empty when the font has no glyph for it. */
    juce::Path outlineOf (juce::juce_wchar character)
    {
        const auto& font = ZRKFonts::get().ui10;
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        font.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

        juce::Path outline;

        if (! glyphs.isEmpty())
            font.getTypefacePtr()->getOutlineForGlyph (glyphs.getFirst(), outline);

        return outline;
    }
}

TEST (ZRKHelpTextTooltips, TheTooltipFontDrawsEveryMarkTheTextsUse)
{
    const auto& g = ZRKGlyphs::get();
    // Serves as the reference shape: a font may draw a box for an unknown character, so a
    // non-empty outline alone does not prove that the mark exists.
    const auto missing = outlineOf (0x10FFFD); // a private-use code point no font draws

    for (const auto* mark : { &g.bullet, &g.sun, &g.longArrowRight, &g.iconGlyph })
    {
        SCOPED_TRACE (mark->toStdString());
        // Only the last character of a mark is tested, whatever stands before it in the string.
        const auto outline = outlineOf (mark->getLastCharacter());
        EXPECT_FALSE (outline.isEmpty());
        EXPECT_NE (outline.toString(), missing.toString()) << "not the font's missing-glyph box";
    }
}

TEST (ZRKHelpTextTooltips, ContactSheetOfLongTexts)
{
    ZRKLookAndFeel lookAndFeel;
    const juce::String texts[] { ZRKHelpTexts::RandomizeParameters, ZRKHelpTexts::FilterRouting, ZRKHelpTexts::FeedbackFrequencyRange,
                                 ZRKHelpTexts::OutputLimiter, ZRKHelpTexts::ViewModulationConnections, ZRKHelpTexts::makeMacroHelpText ("1") };

    constexpr int gap = 10, sheetWidth = 1500, sheetHeight = 900;
    juce::Image sheet (juce::Image::ARGB, sheetWidth, sheetHeight, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff1c1f24));

    int x = gap, y = gap, rowHeight = 0;

    for (const auto& text : texts)
    {
        const auto bounds = lookAndFeel.getTooltipBounds (text, { 0, 0 }, { 0, 0, sheetWidth, sheetHeight });

        // Starts a new row when the tooltip would cross the right edge. With x at 1200, a width of
        // 300 still fits because 1500 is not above the limit, while 301 wraps.
        if (x + bounds.getWidth() > sheetWidth)
        {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }

        // Restores the origin at the end of each pass. Without it, setOrigin would add up from one
        // tooltip to the next.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (x, y);
        lookAndFeel.drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
        x += bounds.getWidth() + gap;
        // The tallest tooltip of the row decides how far down the next row begins.
        rowHeight = juce::jmax (rowHeight, bounds.getHeight());

        // A title alone is one line: no empty line below it.
        if (text == ZRKHelpTexts::ViewModulationConnections)
        {
            EXPECT_LT (bounds.getHeight(), 40);
        }
    }

    writePng (sheet, "ZRKHelpTextTooltips");
}
