/*
 * Derives three parallel spellings of the chromatic scale from one letter table and a black-key
 * mask.
 */
#include "tables/ZRKNoteNames.h"

#include "tables/ZRKGlyphs.h"

ZRKNoteNames::ZRKNoteNames()
{
    const auto& glyphs = ZRKGlyphs::get();
    const juce::String letters[] { "C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B" };
    constexpr bool isBlackKey[] { false, true, false, true, false, false, true, false, true, false, true, false };

    for (size_t pitchClass = 0; pitchClass < std::size (letters); ++pitchClass)
    {
        // A white key goes into all three lists, which keeps every list's index equal to the pitch
        // class.
        if (! isBlackKey[pitchClass])
        {
            sharpNames.add (letters[pitchClass]);
            flatNames.add (letters[pitchClass]);
            sharpFlatNames.add (letters[pitchClass]);
            continue;
        }

        const auto sharpName = letters[pitchClass] + glyphs.sharp;
        // Reading one entry ahead stays in bounds because the last entry, B, is a white key. Pitch
        // class 1 takes C from entry 1 and D from entry 2.
        const auto flatName = letters[pitchClass + 1] + glyphs.flat;

        sharpNames.add (sharpName);
        flatNames.add (flatName);
        sharpFlatNames.add (sharpName + "/" + flatName);
    }
}

const ZRKNoteNames& ZRKNoteNames::get()
{
    static const ZRKNoteNames names;
    return names;
}
