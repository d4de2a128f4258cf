#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>

#include "parameters/ZRKPitchSnapSet.h"

/**
    Turns the delay-time parameter into seconds. In the semitone type the value is an offset from
    the last note played (MIDI note-on with a velocity above 0, 60 until one arrives); in the
    semitone and note-number types the note is snapped to the note-lock set and the loop is
    tuned to it (noteLockActive). Other types convert through their value type at the tempo.
*/
class ZRKDelayNoteTracker
{
public:
    /** The semitone-offset value type of the delay time. */
    static constexpr int semitoneValueType = 0;

    /** The note a fresh tracker tunes to. */
    static constexpr int defaultNote = 60;

    /**
        The delay time in seconds (0 ... 24) for value of the type valueTypeIndex named
        valueTypeName. value is replaced by the snapped note when the loop is tuned. Reads the
        block's note-ons only in the semitone type. Snaps without the set's cache, so it allocates
        nothing and only reads the set.
    */
    float resolveSeconds (float& value, int valueTypeIndex, const juce::Identifier& valueTypeName,
                          const juce::MidiBuffer& midi, const ZRKPitchSnapSet& snapSet, double bpm) noexcept;

    /** The note of the last note-on seen in the semitone type. */
    int lastNoteNumber = defaultNote;

    /** The note the loop is tuned to, after snapping; safe to read from any thread. */
    int getTunedDelayNote() const noexcept { return tunedDelayNote.load (std::memory_order_relaxed); }

    /** The loop is tuned to a note in this block. */
    bool noteLockActive = false;

private:
    /** Written by the audio thread, read by the editor; a lone value, so relaxed order is enough. */
    std::atomic<int> tunedDelayNote { defaultNote };
};
