#include "ui/foundation/ZRKTextUtils.h"

#include "tables/ZRKGlyphs.h"

juce::String ZRKTextUtils::replaceAccidentalSymbols (const juce::String& text)
{
    const auto& glyphs = ZRKGlyphs::get();

    // The double glyphs first, although none contains a single one.
    return text.replace (glyphs.doubleSharp, "##")
               .replace (glyphs.doubleFlat, "bb")
               .replace (glyphs.sharp, "#")
               .replace (glyphs.flat, "b");
}
