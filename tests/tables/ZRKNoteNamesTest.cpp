/*
 * Checks the note names by pitch class, from C at 0 to B at 11, in a sharp, a flat and a combined
 * spelling.
 */
#include <gtest/gtest.h>

#include "tables/ZRKNoteNames.h"

namespace
{
    // Decodes the bytes as UTF-8, so that the three bytes of a sharp or flat sign become one
    // character.
    juce::String utf8 (const char* text)
    {
        return juce::String (juce::CharPointer_UTF8 (text));
    }
}

TEST (ZRKNoteNames, TwelvePitchClassesInEachSpelling)
{
    const auto& names = ZRKNoteNames::get();

    // U+266F sharp and U+266D flat, written out in UTF-8.
    const juce::StringArray sharpNames { "C", utf8 ("C\xe2\x99\xaf"), "D", utf8 ("D\xe2\x99\xaf"), "E", "F",
                                         utf8 ("F\xe2\x99\xaf"), "G", utf8 ("G\xe2\x99\xaf"), "A", utf8 ("A\xe2\x99\xaf"), "B" };
    const juce::StringArray flatNames { "C", utf8 ("D\xe2\x99\xad"), "D", utf8 ("E\xe2\x99\xad"), "E", "F",
                                        utf8 ("G\xe2\x99\xad"), "G", utf8 ("A\xe2\x99\xad"), "A", utf8 ("B\xe2\x99\xad"), "B" };

    EXPECT_EQ (names.sharpNames, sharpNames);
    EXPECT_EQ (names.flatNames, flatNames);
    // Only pitch classes with an accidental carry both spellings, joined by a slash; a natural
    // such as B at 11 stands alone.
    EXPECT_EQ (names.sharpFlatNames[1], utf8 ("C\xe2\x99\xaf/D\xe2\x99\xad"));
    EXPECT_EQ (names.sharpFlatNames[10], utf8 ("A\xe2\x99\xaf/B\xe2\x99\xad"));
    EXPECT_EQ (names.sharpFlatNames[11], "B");
    EXPECT_EQ (names.sharpFlatNames.size(), 12);
    // An index past the end gives empty text, so a note number has to be reduced modulo 12 before
    // the lookup.
    EXPECT_EQ (names.sharpNames[12], juce::String());
}
