#pragma once

#include <juce_core/juce_core.h>

/**
    The host application that loaded the plug-in, as usage events name it: the framework's
    description of a recognised host ("Ableton Live 11"), otherwise "Unknown - " followed by the
    host executable's name. Computed afresh on every call; any thread.
*/
juce::String getHostApplicationDescription();

namespace ZRKHostApplicationDescription
{
    /** "Unknown - " + the file name of an executable path without its extension, trimmed ("My Host 2"). */
    juce::String describeUnrecognisedHost (const juce::String& executablePath);
}
