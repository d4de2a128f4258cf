#pragma once

#include <juce_core/juce_core.h>

/** What a static initialiser of another translation unit read from the tables. */
struct TablesStaticInitialisationProbe
{
    int numParameterIds = 0;
    juce::String lastParameterId;
    juce::String filterNodeIdentifier;
    int lastDistortionChannel = 0;
    juce::String midiChannelName;
    juce::String noteToMsTypeName;
    int numSyncRateNames = 0;
    juce::String firstSharpNoteName;
    juce::String sessionInfoType;
    juce::uint32 grey5 = 0;

    /** The values as the probe's own static initialiser read them, before main() ran. */
    static const TablesStaticInitialisationProbe& readDuringStaticInitialisation();
};
