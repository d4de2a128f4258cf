/*
 * Rewrites label texts: accidental glyphs become plain characters, and letter case follows a
 * numbered mode. applyTextCase chooses the mode and passes title and sentence case to their own
 * functions, which copy the text one character at a time and raise ASCII letters only. When the
 * word list is wanted, applyFixedCaseWords runs after that pass, because lower-casing would
 * otherwise flatten spellings such as "dB" again.
 */
#include "tables/ZRKTextUtils.h"

#include <cctype>

#include "tables/ZRKGlyphs.h"

namespace
{
    /** Splits at single spaces (so doubled spaces survive) and writes each word of the word list in its own spelling. */
    juce::String applyFixedCaseWords (const juce::String& text)
    {
        // Punctuation stays attached to its word: "lfo" becomes "LFO", while "lfo:" equals no
        // entry and keeps the case it came with.
        juce::StringArray words;
        words.addTokens (text, " ", {});

        for (auto& word : words)
            for (const auto& fixed : ZRKTextUtils::fixedCaseWords)
                if (word.equalsIgnoreCase (fixed))
                {
                    word = fixed;
                    break;
                }

        return words.joinIntoString (" ");
    }
}

juce::String ZRKTextUtils::replaceAccidentalSymbols (const juce::String& text)
{
    const auto& glyphs = ZRKGlyphs::get();

    // The double glyphs first, although none contains a single one.
    return text.replace (glyphs.doubleSharp, "##")
               .replace (glyphs.doubleFlat, "bb")
               .replace (glyphs.sharp, "#")
               .replace (glyphs.flat, "b");
}

// With lowerCaseFirst false, capitals inside a word survive: "myTone" gives "MyTone" instead of
// "Mytone".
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
        // The ctype functions are defined only for unsigned char values and EOF, so larger code
        // points must not reach them.
        const auto isAscii = c < 128;

        if (isAscii && std::isspace (static_cast<int> (c)))
        {
            atWordStart = true;
        }
        else if (isAscii && std::ispunct (static_cast<int> (c)))
        {
            // The mark itself is copied unchanged, and the next character is raised: "low-pass"
            // gives "Low-Pass".
            atWordStart = true;
        }
        else if (atWordStart)
        {
            if (isAscii)
                c = static_cast<juce::juce_wchar> (std::toupper (static_cast<int> (c)));

            // Cleared even if nothing was raised: in "3rd" the digit uses up the word start, so
            // the "r" stays small.
            atWordStart = false;
        }

        cased += c;
    }

    if (applyWordList)
    {
        if (trimWhitespace)
            cased = cased.trim();

        cased = applyFixedCaseWords (cased);
    }

    return trimWhitespace ? cased.trim() : cased;
}

juce::String ZRKTextUtils::toSentenceCase (const juce::String& text, bool applyWordList)
{
    auto result = text.toLowerCase().trim();

    if (result.isEmpty())
        return result;

    juce::String cased;
    cased.preallocateBytes (result.getNumBytesAsUTF8());
    bool capitalised = false;

    for (auto c : result)
    {
        // In "12 db" the digits and the space pass through and the "d" is raised, giving "12 Db";
        // the word list then makes it "12 dB".
        if (! capitalised && c < 128 && std::isalpha (static_cast<int> (c)))
        {
            c = static_cast<juce::juce_wchar> (std::toupper (static_cast<int> (c)));
            capitalised = true;
        }

        cased += c;
    }

    if (applyWordList)
        cased = applyFixedCaseWords (cased.trim());

    return cased.trim();
}

juce::String ZRKTextUtils::applyTextCase (const juce::String& text, int mode)
{
    switch (mode)
    {
        case lowerCase:                 return text.toLowerCase();
        case upperCase:                 return text.toUpperCase();
        case titleCase:                 return toTitleCase (text, false, true);
        case titleCaseWithWordList:     return toTitleCase (text, true, true);
        case sentenceCase:              return toSentenceCase (text, false);
        case sentenceCaseWithWordList:  return toSentenceCase (text, true);
        default:                        return text;
    }
}
