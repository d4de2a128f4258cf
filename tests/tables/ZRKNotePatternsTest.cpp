/*
 * Checks two regular expressions for note names, one that requires an octave and one that forbids
 * it. The first test runs sample texts through both, the second reads the capture groups of the
 * octave form.
 */
#include <gtest/gtest.h>

#include "tables/ZRKNotePatterns.h"

TEST (ZRKNotePatterns, NoteNamesMatchOnlyInTheirExactForm)
{
    const auto& patterns = ZRKNotePatterns::get();

    struct Case
    {
        const char* text;
        bool withOctave;
        bool withoutOctave;
    };

    const Case cases[] {
        { "F#4", true, false },
        { "DB-1", true, false },   // the accidental class holds a capital B
        { "G+9", true, false },
        { "C3", true, false },
        { "A#", false, true },
        { "E", false, true },
        { "F#10", false, false },  // one octave digit only
        { "c4", false, false },    // capital letters only
        { "Cb4", false, false },   // no lower-case flat
        { "H4", false, false },    // letters A to G
        { "C#+", false, false },
        { " C4", false, false },
        { "", false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // regex_match must consume the whole text, so the leading space in " C4" and the second
        // digit in "F#10" are enough to refuse them.
        EXPECT_EQ (std::regex_match (c.text, patterns.noteWithOctave), c.withOctave);
        EXPECT_EQ (std::regex_match (c.text, patterns.noteWithoutOctave), c.withoutOctave);
    }
}

TEST (ZRKNotePatterns, GroupsHoldLetterAccidentalAndOctave)
{
    // A cmatch points into the matched text; string literals outlive it, so the groups stay
    // readable.
    std::cmatch match;

    ASSERT_TRUE (std::regex_match ("DB-1", match, ZRKNotePatterns::get().noteWithOctave));
    EXPECT_EQ (match[1].str(), "D");
    EXPECT_EQ (match[2].str(), "B");
    EXPECT_EQ (match[3].str(), "-1");

    ASSERT_TRUE (std::regex_match ("G9", match, ZRKNotePatterns::get().noteWithOctave));
    // Without an accidental, group 2 takes no part in the match, while the octave keeps its
    // number, group 3.
    EXPECT_FALSE (match[2].matched);
    EXPECT_EQ (match[3].str(), "9");
}
