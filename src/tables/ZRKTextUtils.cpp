#include "tables/ZRKTextUtils.h"

#include <cctype>

#include "tables/ZRKGlyphs.h"
#include "tables/ZRKPreservedCaseTerms.h"

juce::String ZRKTextUtils::replaceAccidentalSymbols (const juce::String& text)
{
    const auto& glyphs = ZRKGlyphs::get();

    // The double glyphs first, although none contains a single one.
    return text.replace (glyphs.doubleSharp, "##")
               .replace (glyphs.doubleFlat, "bb")
               .replace (glyphs.sharp, "#")
               .replace (glyphs.flat, "b");
}

juce::String ZRKTextUtils::toTitleCase (const juce::String& text, bool applyWordList, bool trimWhitespace, bool lowerCaseFirst)
{
    auto result = lowerCaseFirst ? text.toLowerCase() : text;

    if (trimWhitespace)
        result = result.trim();

    juce::String cased;
    cased.preallocateBytes (result.getNumBytesAsUTF8());
    bool atWordStart = true;

    for (auto c : result)
    {
        const auto isAscii = c < 128;

        if (isAscii && std::isspace (static_cast<int> (c)))
        {
            atWordStart = true;
        }
        else if (isAscii && std::ispunct (static_cast<int> (c)))
        {
            atWordStart = true;
        }
        else if (atWordStart)
        {
            if (isAscii)
                c = static_cast<juce::juce_wchar> (std::toupper (static_cast<int> (c)));

            atWordStart = false;
        }

        cased += c;
    }

    if (applyWordList)
    {
        if (trimWhitespace)
            cased = cased.trim();

        juce::StringArray words;
        words.addTokens (cased, " ", {});
        const auto& terms = ZRKPreservedCaseTerms::get();

        for (auto& word : words)
            for (const auto& term : terms)
                if (word.equalsIgnoreCase (term))
                {
                    word = term;
                    break;
                }

        cased = words.joinIntoString (" ");
    }

    return trimWhitespace ? cased.trim() : cased;
}
