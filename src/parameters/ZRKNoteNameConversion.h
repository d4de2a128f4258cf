#pragma once

#include <juce_core/juce_core.h>

/**
    MIDI note numbers as note names with octave, sharps only, middle C (60) in octave 3: 0 is
    "C-2", 69 "A3", 127 "G8". Typed names are read in either case, with "#" or "b" as accidental.
*/
namespace ZRKNoteNameConversion
{
    /** The note name of a MIDI note, or the empty text outside 0..127. */
    juce::String midiNoteName (int midiNote);

    /** True when the text is a note name with octave whose note lies in lowestNote..highestNote. */
    bool isNoteNameInRange (const juce::String& text, int lowestNote, int highestNote);

    /** The MIDI note of a note name with octave (not limited to 0..127), or 0 when the text is none. */
    int noteNameToMidiNote (const juce::String& text);
}
