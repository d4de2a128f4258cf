#pragma once

#include <juce_core/juce_core.h>

/**
    The twelve chromatic note names, indexed by pitch class 0 (C) to 11 (B), with the musical
    sharp and flat glyphs. Built once on first use.
*/
struct ZRKNoteNames
{
    /** Black keys as the letter below and a sharp: C, C♯, D ... */
    juce::StringArray sharpNames;

    /** Black keys as the letter above and a flat: C, D♭, D ... */
    juce::StringArray flatNames;

    /** Black keys with both spellings: C, C♯/D♭, D ... */
    juce::StringArray sharpFlatNames;

    /** The shared names. */
    static const ZRKNoteNames& get();

private:
    ZRKNoteNames();
};
