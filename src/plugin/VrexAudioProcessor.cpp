#include "plugin/VrexAudioProcessor.h"

namespace
{
    const juce::String releaseNumber = JucePlugin_VersionString;
    const juce::String pluginBuildNumber = "2";
}

juce::String getPluginVersionString()
{
    return releaseNumber + "r" + pluginBuildNumber;
}

VrexAudioProcessor::VrexAudioProcessor() = default;

juce::AudioProcessorEditor* VrexAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VrexAudioProcessor();
}
