/*
 * Turns Unicode code points into one-character strings once, so callers can join them to labels
 * without converting anything themselves.
 */
#include "tables/ZRKGlyphs.h"

namespace
{
    // Takes a whole code point, not a UTF-16 unit, so 0x1D12A needs no surrogate pair and still
    // gives a string of length 1.
    juce::String glyph (juce::juce_wchar codePoint)
    {
        return juce::String::charToString (codePoint);
    }
}

// The initialisers follow the declaration order of the members, which is the order C++ runs them
// in.
ZRKGlyphs::ZRKGlyphs()
    : bullet (glyph (0x2022)),
      indent ("   "),
      emDash (glyph (0x2014)),
      sun (glyph (0x2600)),
      iconGlyph (glyph (0xE131)), // private use area
      star (glyph (0x2605)),
      heart (glyph (0x2665)),
      degree (glyph (0x00B0)),
      times (glyph (0x00D7)),
      infinity (glyph (0x221E)),
      plusMinus (glyph (0x00B1)),
      arrowLeft (glyph (0x2190)),
      arrowUp (glyph (0x2191)),
      arrowRight (glyph (0x2192)),
      arrowDown (glyph (0x2193)),
      arrowUpRight (glyph (0x2197)),
      longArrowRight (glyph (0x27F6)),
      longArrowLeft (glyph (0x27F5)),
      arrowLeftRight (glyph (0x2194)),
      longArrowLeftRight (glyph (0x27F7)),
      arrowUpDown (glyph (0x2195)),
      sharp (glyph (0x266F)),
      doubleSharp (glyph (0x1D12A)),
      flat (glyph (0x266D)),
      doubleFlat (glyph (0x1D12B))
{
}

const ZRKGlyphs& ZRKGlyphs::get()
{
    static const ZRKGlyphs glyphs;
    return glyphs;
}
