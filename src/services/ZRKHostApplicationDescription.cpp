/*
 * Names the host application for usage events. A host that the framework recognises gets the
 * framework's description; otherwise the executable's path is reduced to a bare name.
 */
#include "services/ZRKHostApplicationDescription.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    const juce::String unknownHostPrefix = "Unknown - ";
}

juce::String getHostApplicationDescription()
{
    const juce::PluginHostType host;

    if (host.type != juce::PluginHostType::UnknownHost)
        return host.getHostDescription();

    return ZRKHostApplicationDescription::describeUnrecognisedHost (
        juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFullPathName());
}

// For "C:\Hosts\My Host 2.exe" the last separator is at 8, so the name starts at 9 and the result
// is "Unknown - My Host 2". Without a separator, -1 + 1 = 0 keeps the whole text.
juce::String ZRKHostApplicationDescription::describeUnrecognisedHost (const juce::String& executablePath)
{
    // Either separator may appear: the path can come from either family of systems.
    const auto fileName = executablePath.substring (juce::jmax (executablePath.lastIndexOfChar ('/'),
                                                                executablePath.lastIndexOfChar ('\\')) + 1);
    // Only the last dot counts, so "Host 11.3.exe" keeps "Host 11.3".
    const auto lastDot = fileName.lastIndexOfChar ('.');
    const auto baseName = lastDot >= 0 ? fileName.substring (0, lastDot) : fileName;
    return unknownHostPrefix + baseName.trim();
}
