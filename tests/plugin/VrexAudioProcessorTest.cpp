#include <gtest/gtest.h>

#include "plugin/VrexAudioProcessor.h"

TEST (VrexAudioProcessor, VersionTextIsReleaseRAndBuild)
{
    EXPECT_EQ (getPluginVersionString(), "2.5.1r2");
}

TEST (VrexAudioProcessor, CreationFunctionBuildsTheProductProcessor)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<VrexAudioProcessor*> (processor.get()), nullptr);
    EXPECT_EQ (processor->getName(), "Vrex");
}

TEST (VrexAudioProcessor, CanBeDeletedThroughEachOfItsPolymorphicParts)
{
    std::unique_ptr<juce::AudioProcessor> asFramework (new VrexAudioProcessor());
    asFramework.reset();

    std::unique_ptr<juce::VST3ClientExtensions> asExtensions (new VrexAudioProcessor());
    asExtensions.reset();

    std::unique_ptr<ZRKProcessorInterface> asInterface (new VrexAudioProcessor());
    asInterface.reset();

    SUCCEED(); // leak detectors and the sanitizers check that each path ran the whole destructor chain
}
