#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/**
    Tempo-synced periods: division indices to seconds at a tempo, plain values of any value type
    to periods, and periods back to the nearest division. A beat is a quarter note lasting
    60 / max (bpm, 1) seconds, so tempos below 1 BPM (0, negative, not a number) count as 1 BPM.
    All functions are pure and allocate nothing, except collectMidiEvents.
*/
namespace ZRKTempoSync
{
    /** Divisions in the straight and inverted lists, and in the whole, triplet and dotted lists. */
    inline constexpr int numStraightDivisions = 31;
    inline constexpr int numWholeDivisions = 16;
    inline constexpr int numTripletDivisions = 8;
    inline constexpr int numDottedDivisions = 8;

    /** The length of one beat in seconds. */
    double beatSeconds (double bpm) noexcept;

    /** scale × the length of straight division index (0 "1/128" .. 30 "32 Bar"); -1 outside the list. */
    double syncIndexToSeconds (double scale, int index, double bpm) noexcept;

    /** The same over the inverted list (0 "32 Bar" .. 30 "1/128"); -1 outside the list. */
    double syncIndexToSecondsInverted (double scale, int index, double bpm) noexcept;

    /** Seconds of one division of the whole, triplet or dotted list (or those lists reversed); -1 outside it. */
    double syncIndexToSecondsWhole (int index, double bpm) noexcept;
    double syncIndexToSecondsTriplet (int index, double bpm) noexcept;
    double syncIndexToSecondsDotted (int index, double bpm) noexcept;
    double syncIndexToSecondsWholeInverted (int index, double bpm) noexcept;
    double syncIndexToSecondsTripletInverted (int index, double bpm) noexcept;
    double syncIndexToSecondsDottedInverted (int index, double bpm) noexcept;

    /** The period in seconds of a plain value of a value type; other types give the value unchanged. */
    double valueTypeToSeconds (double value, const juce::Identifier& valueType, double bpm) noexcept;

    /** The index of the division of the named sync-rate type nearest to a period; a tie goes to the longer. */
    int secondsToSyncIndex (float seconds, const juce::String& valueTypeName, float bpm) noexcept;

    /** The nearest whole, triplet or dotted index; one past the last index beyond the longest. */
    int secondsToSyncIndexWhole (float seconds, float bpm) noexcept;
    int secondsToSyncIndexTriplet (float seconds, float bpm) noexcept;
    int secondsToSyncIndexDotted (float seconds, float bpm) noexcept;

    /** Every event of a block as a message stamped with its sample position, in buffer order. */
    juce::Array<juce::MidiMessage> collectMidiEvents (const juce::MidiBuffer& buffer);
}
