/*
 * Turns tempo-synced divisions into seconds and finds the division nearest to a period. Lengths
 * are stored in beats, so the tempo enters once, as the seconds of one beat. The forward functions
 * look a length up by index, from the far end for inverted lists, and give -1 outside the list.
 * The reverse functions run the forward ones over the candidates until one reaches the period,
 * then map that position to the index order of the named type.
 */
#include "parameters/ZRKTempoSync.h"

#include <array>
#include <cmath>

#include "tables/ZRKValueTypeNames.h"

namespace
{
    constexpr double secondsPerMinute = 60.0;
    constexpr double tripletFactor = 1.0 / 1.5;
    constexpr double dottedFactor = 1.5;

    /** A4, MIDI note 69, in Hz. */
    constexpr float tempoSyncConcertPitch = 440.0f;
    constexpr float tempoSyncConcertPitchNote = 69.0f;

    constexpr std::array<double, ZRKTempoSync::numWholeDivisions> wholeBeats {
        0.03125, 0.0625, 0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 12.0, 16.0, 24.0, 32.0, 48.0, 64.0, 128.0
    };

    // Triplet and dotted lengths are merged with the straight ones by size: 0.0625, 0.0833,
    // 0.09375, 0.125. nearestIndex stops at the first longer length, so the ascending order must
    // hold.
    constexpr std::array<double, ZRKTempoSync::numStraightDivisions> straightBeats {
        0.03125, 0.0625 * tripletFactor, 0.03125 * dottedFactor, 0.0625, 0.125 * tripletFactor,
        0.0625 * dottedFactor, 0.125, 0.25 * tripletFactor, 0.125 * dottedFactor, 0.25,
        0.5 * tripletFactor, 0.25 * dottedFactor, 0.5, 1.0 * tripletFactor, 0.5 * dottedFactor,
        1.0, 2.0 * tripletFactor, 1.0 * dottedFactor, 2.0, 4.0 * tripletFactor, 2.0 * dottedFactor,
        4.0, 4.0 * dottedFactor, 8.0, 12.0, 16.0, 24.0, 32.0, 48.0, 64.0, 128.0
    };

    template <size_t Size>
    double lengthOf (const std::array<double, Size>& beats, int index, double bpm, bool reversed) noexcept
    {
        if (index < 0 || index >= static_cast<int> (Size))
            return -1.0;

        // Reversing mirrors the index: 0 in the 31 straight lengths reads position 30, 128 beats,
        // which is 64 seconds at 120 BPM.
        const auto position = static_cast<size_t> (reversed ? static_cast<int> (Size) - 1 - index : index);
        return ZRKTempoSync::beatSeconds (bpm) * beats[position];
    }

    /** A short list's index i: the first short-list size whole lengths, scaled. */
    double scaledWholeLength (int index, int size, double factor, double bpm, bool reversed) noexcept
    {
        if (index < 0 || index >= size)
            return -1.0;

        // The mirror uses the short size, not the sixteen entries of the table. Reversed index 0
        // of the eight dotted divisions reads position 7, 4 beats, and gives 6 beats, or 3 seconds
        // at 120 BPM.
        const auto position = static_cast<size_t> (reversed ? size - 1 - index : index);
        return ZRKTempoSync::beatSeconds (bpm) * wholeBeats[position] * factor;
    }

    int roundHalfAwayFromZero (double value) noexcept
    {
        return static_cast<int> (std::round (value));
    }

    /**
        The nearest of ascending candidate lengths (computed in single precision); below the first
        the comparison is made with a length of 0. Returns the candidate index, -1 for the zero
        length, and count when the period lies beyond every candidate.
    */
    template <typename LengthOf>
    int nearestIndex (float seconds, int count, LengthOf lengthOfIndex) noexcept
    {
        auto previous = 0.0f;

        for (int i = 0; i < count; ++i)
        {
            const auto length = static_cast<float> (lengthOfIndex (i));

            // An exact match must return here: a period equal to the last length meets no longer
            // one and would otherwise end as count.
            if (seconds == length)
                return i;

            // At 120 BPM a period of 0.4 s on the whole list stops at 0.5 s, index 5. It lies 0.15
            // s from 0.25 s and 0.1 s from 0.5 s, so 5 is returned.
            if (length > seconds)
                return seconds - previous < length - seconds ? i - 1 : i;

            previous = length;
        }

        return count;
    }

    // Sets beyond to 1 when the period exceeds the last candidate and the index is 30. Callers
    // subtract it to land on 29, the 64-beat length, and handle the -1 of a period near zero
    // themselves.
    int straightIndex (float seconds, float bpm, int& beyond) noexcept
    {
        constexpr int candidates = ZRKTempoSync::numStraightDivisions - 1; // "32 Bar" is never chosen
        const auto index = nearestIndex (seconds, candidates, [bpm] (int i) { return ZRKTempoSync::syncIndexToSeconds (1.0, i, bpm); });
        beyond = index == candidates ? 1 : 0;
        return index;
    }
}

double ZRKTempoSync::beatSeconds (double bpm) noexcept
{
    // Written as bpm >= 1.0 so that a tempo that is not a number fails the test and takes 1 BPM.
    return secondsPerMinute / (bpm >= 1.0 ? bpm : 1.0);
}

double ZRKTempoSync::syncIndexToSeconds (double scale, int index, double bpm) noexcept
{
    const auto seconds = lengthOf (straightBeats, index, bpm, false);
    // The marker is tested before scaling, or a scale of 2 would turn -1 into -2.
    return seconds < 0.0 ? -1.0 : scale * seconds;
}

double ZRKTempoSync::syncIndexToSecondsInverted (double scale, int index, double bpm) noexcept
{
    const auto seconds = lengthOf (straightBeats, index, bpm, true);
    return seconds < 0.0 ? -1.0 : scale * seconds;
}

double ZRKTempoSync::syncIndexToSecondsWhole (int index, double bpm) noexcept { return lengthOf (wholeBeats, index, bpm, false); }
double ZRKTempoSync::syncIndexToSecondsWholeInverted (int index, double bpm) noexcept { return lengthOf (wholeBeats, index, bpm, true); }
double ZRKTempoSync::syncIndexToSecondsTriplet (int index, double bpm) noexcept { return scaledWholeLength (index, numTripletDivisions, tripletFactor, bpm, false); }
double ZRKTempoSync::syncIndexToSecondsTripletInverted (int index, double bpm) noexcept { return scaledWholeLength (index, numTripletDivisions, tripletFactor, bpm, true); }
double ZRKTempoSync::syncIndexToSecondsDotted (int index, double bpm) noexcept { return scaledWholeLength (index, numDottedDivisions, dottedFactor, bpm, false); }
double ZRKTempoSync::syncIndexToSecondsDottedInverted (int index, double bpm) noexcept { return scaledWholeLength (index, numDottedDivisions, dottedFactor, bpm, true); }

double ZRKTempoSync::valueTypeToSeconds (double value, const juce::Identifier& valueType, double bpm) noexcept
{
    const auto& types = ZRKValueTypeNames::get();

    // Note 69 gives 1/440 s and note 57, an octave lower, 1/220 s.
    if (valueType == types.NoteToMS || valueType == types.NoteNameToMidiNote)
        return 1.0 / static_cast<double> (tempoSyncConcertPitch * std::exp2 ((static_cast<float> (value) - tempoSyncConcertPitchNote) / 12.0f));

    if (valueType == types.Hz)
        return 1.0 / value;

    if (valueType == types.Time || valueType == types.TimeInverted)
        return value;

    if (valueType == types.SyncRate)
        return syncIndexToSeconds (1.0, roundHalfAwayFromZero (value), bpm);

    // Index 0 is the zero period, so index 1 gives the shortest straight length. In the default
    // rounding mode 2.5 becomes 2 here, but 3 in the other synced types.
    if (valueType == types.SyncRateZeroStart)
    {
        const auto index = static_cast<int> (std::nearbyint (value)); // halves to the even neighbour
        return index == 0 ? 0.0 : syncIndexToSeconds (1.0, index - 1, bpm);
    }

    if (valueType == types.SyncRateInverted)
        return syncIndexToSecondsInverted (1.0, roundHalfAwayFromZero (value), bpm);

    if (valueType == types.SyncRateWhole)
        return syncIndexToSecondsWhole (roundHalfAwayFromZero (value), bpm);

    if (valueType == types.SyncRateTriplet)
        return syncIndexToSecondsTriplet (roundHalfAwayFromZero (value), bpm);

    if (valueType == types.SyncRateDotted)
        return syncIndexToSecondsDotted (roundHalfAwayFromZero (value), bpm);

    if (valueType == types.SyncRateWholeInverted)
        return syncIndexToSecondsWholeInverted (roundHalfAwayFromZero (value), bpm);

    if (valueType == types.SyncRateTripletInverted)
        return syncIndexToSecondsTripletInverted (roundHalfAwayFromZero (value), bpm);

    if (valueType == types.SyncRateDottedInverted)
        return syncIndexToSecondsDottedInverted (roundHalfAwayFromZero (value), bpm);

    return value;
}

int ZRKTempoSync::secondsToSyncIndexWhole (float seconds, float bpm) noexcept
{
    // The -1 for a period near zero becomes index 0, the shortest length; the 16 for one beyond
    // the list passes through.
    return juce::jmax (0, nearestIndex (seconds, numWholeDivisions, [bpm] (int i) { return syncIndexToSecondsWhole (i, bpm); }));
}

int ZRKTempoSync::secondsToSyncIndexTriplet (float seconds, float bpm) noexcept
{
    return juce::jmax (0, nearestIndex (seconds, numTripletDivisions, [bpm] (int i) { return syncIndexToSecondsTriplet (i, bpm); }));
}

int ZRKTempoSync::secondsToSyncIndexDotted (float seconds, float bpm) noexcept
{
    return juce::jmax (0, nearestIndex (seconds, numDottedDivisions, [bpm] (int i) { return syncIndexToSecondsDotted (i, bpm); }));
}

int ZRKTempoSync::secondsToSyncIndex (float seconds, const juce::String& valueTypeName, float bpm) noexcept
{
    int beyond = 0;

    if (valueTypeName == "SyncRate")
        return juce::jmax (0, straightIndex (seconds, bpm, beyond) - beyond);

    // Near zero the index -1 becomes 0. Beyond the candidates, 30 + 1 - 1 gives 30, which
    // valueTypeToSeconds turns back into straight index 29.
    if (valueTypeName == "SyncRateZeroStart")
    {
        // The zero period is candidate 0, so the straight index moves up by one.
        return straightIndex (seconds, bpm, beyond) + 1 - beyond;
    }

    // The straight index is limited first and mirrored after, so a period beyond the candidates
    // gives 30 - 29 = 1, not 0.
    if (valueTypeName == "SyncRateInverted")
        return numStraightDivisions - 1 - juce::jmax (0, straightIndex (seconds, bpm, beyond) - beyond);

    if (valueTypeName == "SyncRateWhole")
        return secondsToSyncIndexWhole (seconds, bpm);

    if (valueTypeName == "SyncRateWholeInverted")
        return juce::jlimit (0, numWholeDivisions - 1, numWholeDivisions - 1 - secondsToSyncIndexWhole (seconds, bpm));

    if (valueTypeName == "SyncRateTriplet")
        return secondsToSyncIndexTriplet (seconds, bpm);

    if (valueTypeName == "SyncRateDotted")
        return secondsToSyncIndexDotted (seconds, bpm);

    if (valueTypeName == "SyncRateTripletInverted" || valueTypeName == "SyncRateDottedInverted")
    {
        const auto index = valueTypeName == "SyncRateTripletInverted" ? secondsToSyncIndexTriplet (seconds, bpm)
                                                                      : secondsToSyncIndexDotted (seconds, bpm);
        // Both short lists hold eight divisions, so one count serves both. Index 8 means beyond
        // the longest and becomes 0, the longest reversed entry.
        return index >= numTripletDivisions ? 0 : numTripletDivisions - 1 - index;
    }

    return 0;
}

juce::Array<juce::MidiMessage> ZRKTempoSync::collectMidiEvents (const juce::MidiBuffer& buffer)
{
    juce::Array<juce::MidiMessage> messages;

    // Each getMessage makes a message of its own, so the result stays usable after the buffer
    // changes.
    for (const auto metadata : buffer)
        messages.add (metadata.getMessage());

    return messages;
}
