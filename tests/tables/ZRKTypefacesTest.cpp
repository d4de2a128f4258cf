/*
 * Checks that the four typefaces load with the expected family and style and can draw.
 * outlineBounds turns a character into the bounds of its glyph outline, which the tests use as a
 * simple mark of what is drawn. The second test uses it to tell real sharp and flat signs from the
 * box shown for a missing glyph.
 */
#include <gtest/gtest.h>

#include "tables/ZRKTypefaces.h"

namespace
{
    juce::Rectangle<float> outlineBounds (juce::Typeface& typeface, juce::juce_wchar character)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

        juce::Path outline;

        // With no glyph the path stays empty and so do its bounds, so callers can test for an
        // empty rectangle in either case.
        if (! glyphs.isEmpty())
            typeface.getOutlineForGlyph (glyphs.getFirst(), outline);

        return outline.getBounds();
    }
}

TEST (ZRKTypefaces, EachTypefaceComesFromItsEmbeddedFont)
{
    const auto& typefaces = ZRKTypefaces::get();

    // Family and style as the name tables of Debian's font files give them.
    const std::tuple<const juce::Typeface::Ptr&, const char*, const char*> faces[] {
        { typefaces.uiTypeface, "Inter", "Semi Bold" },
        { typefaces.displayTypeface, "Inter", "Black" },
        { typefaces.symbolTypeface, "DejaVu Sans", "Book" },
        { typefaces.monoTypeface, "DejaVu Sans Mono", "Book" },
    };

    for (const auto& [typeface, family, style] : faces)
    {
        SCOPED_TRACE (family);
        // The checks below dereference the typeface, so a null pointer has to end the test first.
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), family);
        EXPECT_EQ (typeface->getStyle(), style);
        // Matching names alone do not show that glyphs can be drawn; an outline for 'A' does.
        EXPECT_FALSE (outlineBounds (*typeface, 'A').isEmpty());
    }
}

TEST (ZRKTypefaces, TheSymbolTypefaceDrawsTheSharpAndFlatSigns)
{
    auto& symbols = *ZRKTypefaces::get().symbolTypeface;

    // U+0378 is unassigned: whatever the face draws for it is its missing-glyph box.
    const auto missing = outlineBounds (symbols, 0x0378);
    const auto sharp = outlineBounds (symbols, 0x266F);
    const auto flat = outlineBounds (symbols, 0x266D);

    EXPECT_FALSE (sharp.isEmpty());
    EXPECT_FALSE (flat.isEmpty());
    // A face without the sign would draw the same box as for the unassigned character, and the
    // bounds would be equal.
    EXPECT_NE (sharp, missing);
    EXPECT_NE (flat, missing);
    EXPECT_NE (sharp, flat);
}
