/*
 * Pins the conversion between note names and MIDI notes in both directions, and the range check
 * that works on names.
 */
#include <gtest/gtest.h>

#include "parameters/ZRKNoteNameConversion.h"

using namespace ZRKNoteNameConversion;

TEST (ZRKNoteNameConversion, ReadsNoteNamesInEitherCaseWithSharpsOrFlats)
{
    // A note is 12 * (octave + 2) plus its step, so B#9 is 132 + 12 = 144. Text that is no note
    // name gives 0, the same number as C-2.
    const struct
    {
        const char* text;
        int note;
    } cases[] {
        { "C3", 60 }, { "c3", 60 }, { " A3 ", 69 }, { "C#3", 61 }, { "Db3", 61 }, { "db3", 61 }, { "C-2", 0 },
        { "G8", 127 }, { "C+3", 60 }, { "Cb3", 59 }, { "B#3", 72 }, { "C-9", -84 }, { "B#9", 144 },
        { "C 3", 0 }, { "C##3", 0 }, { "H3", 0 }, { "C10", 0 }, { "", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (noteNameToMidiNote (c.text), c.note) << "'" << c.text << "'";
}

TEST (ZRKNoteNameConversion, ChecksTheRangeOfAName)
{
    EXPECT_TRUE (isNoteNameInRange ("C1", 24, 127));
    EXPECT_FALSE (isNoteNameInRange ("C-1", 24, 127));
    EXPECT_TRUE (isNoteNameInRange ("G8", 24, 127));
    // G#8 would be note 128, one above the limit.
    EXPECT_FALSE (isNoteNameInRange ("G#8", 24, 127));
    // Reading this text gives 0, which lies within -200 to 200, so the range check has to tell a
    // failed read from C-2.
    EXPECT_FALSE (isNoteNameInRange ("C 3", -200, 200)); // not a name at all
}

TEST (ZRKNoteNameConversion, NamesMidiNotesWithSharpsAndMiddleCInOctaveThree)
{
    EXPECT_EQ (midiNoteName (0), "C-2");
    EXPECT_EQ (midiNoteName (61), "C#3");
    EXPECT_EQ (midiNoteName (69), "A3");
    EXPECT_EQ (midiNoteName (127), "G8");
    EXPECT_EQ (midiNoteName (128), "");
    EXPECT_EQ (midiNoteName (-1), "");

    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (noteNameToMidiNote (midiNoteName (note)), note);
}
