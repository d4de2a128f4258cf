/*
 * Turns MIDI note numbers into names through JUCE and reads typed names back with one regular
 * expression and a letter table; both public readers share readNoteName, whose empty result marks
 * text that is no note name.
 */
#include "parameters/ZRKNoteNameConversion.h"

#include <optional>

#include <juce_audio_basics/juce_audio_basics.h>

#include "tables/ZRKNotePatterns.h"

namespace
{
    /** The octave number of MIDI note 60. */
    constexpr int middleCOctave = 3;

    /** MIDI note of "C0": octaves are counted from C-2 = 0. */
    constexpr int octaveZeroNote = 24;

    std::optional<int> readNoteName (const juce::String& text)
    {
        const auto upper = text.trim().toUpperCase().toStdString();
        std::smatch groups;

        if (! std::regex_match (upper, groups, ZRKNotePatterns::get().noteWithOctave))
            return std::nullopt;

        constexpr int semitoneOfLetter[] { 9, 11, 0, 2, 4, 5, 7 }; // A to G
        auto semitone = semitoneOfLetter[groups[1].str()[0] - 'A'];

        if (groups[2].matched)
            semitone += groups[2].str() == "#" ? 1 : -1;

        const auto octave = std::stoi (groups[3].str());
        // With C as 0, "A3" gives 12 * 3 + 24 + 9 = 69; a flat on C gives -1 and so drops into the
        // octave below.
        return 12 * octave + octaveZeroNote + semitone;
    }
}

juce::String ZRKNoteNameConversion::midiNoteName (int midiNote)
{
    return juce::MidiMessage::getMidiNoteName (midiNote, true, true, middleCOctave);
}

bool ZRKNoteNameConversion::isNoteNameInRange (const juce::String& text, int lowestNote, int highestNote)
{
    const auto note = readNoteName (text);
    return note.has_value() && lowestNote <= *note && *note <= highestNote;
}

int ZRKNoteNameConversion::noteNameToMidiNote (const juce::String& text)
{
    // The fallback 0 is also the note of "C-2", so only isNoteNameInRange can tell a failed
    // reading apart.
    return readNoteName (text).value_or (0);
}
