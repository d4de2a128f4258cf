#pragma once

#include <juce_core/juce_core.h>

/**
    The tempo-division texts that the sync-rate converters show and parse; a sync index i shows
    entry i of its list. Built once on first use.
*/
struct ZRKSyncRateLabels
{
    /** 31 divisions by increasing length, "1/128" to "32 Bar" (value type SyncRate). */
    juce::StringArray syncRateNames;

    /**
        31 divisions by decreasing length, "32 Bar" to "1/128" (value type SyncRateInverted); the
        dotted bar reads "1.5 Bar" and the bar triplet "1/1 T" here.
    */
    juce::StringArray syncRateInvertedNames;

    /** 16 straight divisions, "1/128" to "32 Bar" (SyncRateWhole). */
    juce::StringArray syncRateWholeNames;

    /** 8 triplets, "1/128 T" to "1 Bar T" (SyncRateTriplet). */
    juce::StringArray syncRateTripletNames;

    /** 8 dotted divisions, "1/128 D" to "1 Bar D" (SyncRateDotted). */
    juce::StringArray syncRateDottedNames;

    /** The shared lists. */
    static const ZRKSyncRateLabels& get();

private:
    ZRKSyncRateLabels();
};
