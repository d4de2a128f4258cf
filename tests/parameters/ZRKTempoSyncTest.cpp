/*
 * Checks the conversions between tempo-synced divisions and periods in seconds, in both
 * directions, and the collection of MIDI events from a block. An index selects a division from the
 * straight, whole, triplet or dotted list, and inverted lists count from the other end. Turning an
 * index into seconds answers -1 outside the list, whereas the search for the nearest division
 * always has to settle on an index. Both directions take the tempo as an argument, so the tests
 * need no processor.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "parameters/ZRKTempoSync.h"
#include "tables/ZRKValueTypeNames.h"

using namespace ZRKTempoSync;

TEST (ZRKTempoSync, SyncIndicesGiveTheirLengthAtATempo)
{
    // A beat lasts 60 / bpm seconds and a bar has four. Triplets divide by 1.5 and dotted lengths
    // multiply by it: "1/4 D" at 90 BPM is 0.667 * 1.5 = 1 s. The scale multiplies the result, so
    // a sample rate of 44100 turns 0.5 s into 22050 samples.
    const struct
    {
        double scale;
        int index;
        double bpm;
        double seconds;
    } cases[] {
        { 1.0, 15, 120.0, 0.5 },      // "1/4"
        { 1.0, 21, 120.0, 2.0 },      // "1 Bar"
        { 1.0, 30, 120.0, 64.0 },     // "32 Bar"
        { 1.0, 13, 120.0, 0.5 / 1.5 }, // "1/4 T"
        { 1.0, 17, 90.0, 1.0 },       // "1/4 D"
        { 1.0, 31, 120.0, -1.0 },
        { 1.0, -1, 120.0, -1.0 },
        { 1.0, 15, 0.0, 60.0 },       // tempos below 1 BPM count as 1 BPM
        { 1.0, 15, -40.0, 60.0 },
        { 1.0, 15, std::numeric_limits<double>::quiet_NaN(), 60.0 },
        { 44100.0, 15, 120.0, 22050.0 },
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (syncIndexToSeconds (c.scale, c.index, c.bpm), c.seconds) << "index " << c.index << " at " << c.bpm;

    // Inverted index i is straight index 30 - i, so 0 is 32 bars and 30 is 1/128, which is 2 s /
    // 128 = 0.015625 s.
    EXPECT_DOUBLE_EQ (syncIndexToSecondsInverted (1.0, 0, 120.0), 64.0);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsInverted (1.0, 30, 120.0), 0.015625);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsInverted (1.0, 31, 120.0), -1.0);

    EXPECT_DOUBLE_EQ (syncIndexToSecondsWhole (7, 120.0), 2.0);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsWhole (16, 120.0), -1.0);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsTriplet (7, 120.0), 2.0 / 1.5);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsTriplet (8, 120.0), -1.0);
    // 1/128 is 0.03125 beats and dotted 0.046875 beats, each beat lasting 0.5 s.
    EXPECT_DOUBLE_EQ (syncIndexToSecondsDotted (0, 120.0), 0.046875 * 0.5);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsDotted (7, 60.0), 6.0);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsWholeInverted (0, 120.0), 64.0);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsTripletInverted (0, 120.0), 2.0 / 1.5);
    EXPECT_DOUBLE_EQ (syncIndexToSecondsDottedInverted (7, 120.0), 0.046875 * 0.5);
}

TEST (ZRKTempoSync, EveryValueTypeTurnsIntoAPeriod)
{
    const auto& types = ZRKValueTypeNames::get();

    // Notes give the period of their pitch and ignore the tempo, which is why an odd 77 BPM is
    // passed here.
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (69.0, types.NoteToMS, 77.0), 1.0 / 440.0);
    EXPECT_NEAR (valueTypeToSeconds (60.0, types.NoteNameToMidiNote, 120.0), 1.0 / (440.0 * std::pow (2.0, -9.0 / 12.0)), 1e-7);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (100.0, types.Hz, 120.0), 0.01);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (0.25, types.Time, 120.0), 0.25);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (0.25, types.TimeInverted, 120.0), 0.25);
    // Fractional indices are rounded first: 14.6 becomes 15, a quarter note.
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (14.6, types.SyncRate, 120.0), 0.5);
    // This list has an extra entry of length zero in front, so its index 1 is the straight index
    // 0.
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (0.0, types.SyncRateZeroStart, 120.0), 0.0);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (1.0, types.SyncRateZeroStart, 120.0), 0.015625);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (0.5, types.SyncRateZeroStart, 120.0), 0.0); // halves go to the even neighbour
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (0.0, types.SyncRateInverted, 120.0), 64.0);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (7.0, types.SyncRateWhole, 120.0), 2.0);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (7.0, types.SyncRateTriplet, 120.0), 2.0 / 1.5);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (7.0, types.SyncRateDotted, 120.0), 3.0);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (15.0, types.SyncRateWholeInverted, 120.0), 0.015625);
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (40.0, types.SyncRate, 120.0), -1.0);
    // A type without a rule of its own hands the value back unchanged.
    EXPECT_DOUBLE_EQ (valueTypeToSeconds (3.0, juce::Identifier ("Percent"), 120.0), 3.0);
}

TEST (ZRKTempoSync, PeriodsFindTheirNearestDivision)
{
    // At 120 BPM 0.5 s is straight index 15, which becomes 30 - 15 = 15 inverted and 16 with the
    // zero entry in front. The whole and triplet searches can end one past their list, at 16 and
    // 8, which the opposite conversion answers with -1. Their inverted forms stop at 0 instead.
    const struct
    {
        float seconds;
        const char* type;
        int index;
    } cases[] {
        { 0.5f, "SyncRate", 15 },
        { 100.0f, "SyncRate", 29 },     // "32 Bar" is never chosen
        { 0.001f, "SyncRate", 0 },
        { 0.5f, "SyncRateInverted", 15 },
        { 100.0f, "SyncRateInverted", 1 },
        { 0.001f, "SyncRateZeroStart", 0 },
        { 0.5f, "SyncRateZeroStart", 16 },
        { 100.0f, "SyncRateZeroStart", 30 },
        { 1000.0f, "SyncRateWhole", 16 }, // one past the last index
        { 1000.0f, "SyncRateWholeInverted", 0 },
        { 0.5f, "SyncRateWholeInverted", 10 },
        { 1.2f, "SyncRateTriplet", 7 },
        { 100.0f, "SyncRateTriplet", 8 },
        { 100.0f, "SyncRateTripletInverted", 0 },
        { 0.75f, "SyncRateDotted", 5 },   // "1/4 D" exactly
        { 0.75f, "SyncRateDottedInverted", 2 },
        { 0.5f, "Hz", 0 },
        { 0.5f, "syncrate", 0 },       // names compare with case
    };

    for (const auto& c : cases)
        EXPECT_EQ (secondsToSyncIndex (c.seconds, c.type, 120.0f), c.index) << c.seconds << " s as " << c.type;

    // Midway between "1/4" (0.5 s) and "1/2" (1 s) at 120 BPM: the tie goes to the longer division.
    EXPECT_EQ (secondsToSyncIndexWhole (0.75f, 120.0f), 6);
    // Just below the midpoint, the quarter note is the nearer one.
    EXPECT_EQ (secondsToSyncIndexWhole (0.7499f, 120.0f), 5);

    // At tempo 0 a beat lasts a minute.
    EXPECT_EQ (secondsToSyncIndex (60.0f, "SyncRate", 0.0f), 15);
}

TEST (ZRKTempoSync, CollectsTheMidiEventsOfABlockWithTheirPositions)
{
    EXPECT_TRUE (collectMidiEvents (juce::MidiBuffer()).isEmpty());

    juce::MidiBuffer buffer;
    // Added out of order on purpose: the buffer sorts by sample position, so the note-off at 3
    // comes out before the note-on at 17, each with its position as time stamp.
    buffer.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 17);
    buffer.addEvent (juce::MidiMessage::noteOff (1, 60), 3);

    const auto events = collectMidiEvents (buffer);
    ASSERT_EQ (events.size(), 2);
    EXPECT_TRUE (events[0].isNoteOff());
    EXPECT_EQ (events[0].getTimeStamp(), 3.0);
    EXPECT_TRUE (events[1].isNoteOn());
    EXPECT_EQ (events[1].getNoteNumber(), 60);
    EXPECT_EQ (events[1].getTimeStamp(), 17.0);
}
