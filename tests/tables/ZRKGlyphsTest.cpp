/*
 * Checks that each named glyph is a string of exactly one expected code point, that the indent is
 * three spaces, and that the double accidentals need four bytes each.
 */
#include <gtest/gtest.h>

#include "tables/ZRKGlyphs.h"

TEST (ZRKGlyphs, EachGlyphIsItsOneCodePoint)
{
    const auto& glyphs = ZRKGlyphs::get();

    const std::pair<const juce::String&, juce::juce_wchar> cases[] {
        { glyphs.bullet, 0x2022 }, { glyphs.heart, 0x2665 }, { glyphs.degree, 0x00B0 },
        { glyphs.infinity, 0x221E }, { glyphs.arrowRight, 0x2192 }, { glyphs.iconGlyph, 0xE131 },
        { glyphs.longArrowLeftRight, 0x27F7 }, { glyphs.sharp, 0x266F }, { glyphs.flat, 0x266D },
        { glyphs.doubleSharp, 0x1D12A }, { glyphs.doubleFlat, 0x1D12B },
    };

    for (const auto& [glyph, codePoint] : cases)
    {
        SCOPED_TRACE (juce::String::toHexString (static_cast<int> (codePoint)));
        // The length counts code points, not bytes, so U+1D12A counts as one too.
        EXPECT_EQ (glyph.length(), 1);
        EXPECT_EQ (glyph[0], codePoint);
    }

    EXPECT_EQ (glyphs.indent, "   ");
}

TEST (ZRKGlyphs, DoubleAccidentalsLieOutsideTheBasicPlane)
{
    for (const auto& glyph : { ZRKGlyphs::get().doubleSharp, ZRKGlyphs::get().doubleFlat })
    {
        EXPECT_EQ (glyph.length(), 1);
        // UTF-8 takes four bytes only from U+10000 upwards; the plain flat, U+266D, takes three.
        EXPECT_EQ (glyph.getNumBytesAsUTF8(), 4u);
    }
}
