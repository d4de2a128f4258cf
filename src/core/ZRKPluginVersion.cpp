/*
 * Joins the release number set at build time with a build number kept here.
 */
#include "core/ZRKPluginVersion.h"

namespace
{
    const juce::String releaseNumber = JucePlugin_VersionString;
    const juce::String pluginBuildNumber = "2";
}

juce::String getPluginVersionString()
{
    return releaseNumber + "r" + pluginBuildNumber;
}
