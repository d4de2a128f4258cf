#pragma once

#include <juce_core/juce_core.h>

/**
    The type names of parameter value mappings. Each is a pooled identifier, so a mapping whose
    type was built from the same text compares equal by identity; per-block code relies on that.
    Built once on first use.
*/
struct ZRKValueTypeNames
{
    juce::Identifier NoteToMS { "NoteToMS" };
    juce::Identifier Hz { "Hz" };
    juce::Identifier Time { "Time" };
    juce::Identifier TimeInverted { "TimeInverted" };
    juce::Identifier NoteNameToMidiNote { "NoteNameToMidiNote" };
    juce::Identifier SyncRate { "SyncRate" };
    juce::Identifier SyncRateZeroStart { "SyncRateZeroStart" };
    juce::Identifier SyncRateWhole { "SyncRateWhole" };
    juce::Identifier SyncRateTriplet { "SyncRateTriplet" };
    juce::Identifier SyncRateDotted { "SyncRateDotted" };
    juce::Identifier SyncRateInverted { "SyncRateInverted" };
    juce::Identifier SyncRateWholeInverted { "SyncRateWholeInverted" };
    juce::Identifier SyncRateTripletInverted { "SyncRateTripletInverted" };
    juce::Identifier SyncRateDottedInverted { "SyncRateDottedInverted" };

    /** The shared names. */
    static const ZRKValueTypeNames& get();

private:
    ZRKValueTypeNames() = default;
};
