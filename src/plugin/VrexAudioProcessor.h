#pragma once

#include "core/ZRKProcessorBase.h"

/** The Vrex processor: the product layer over the processor base. */
class VrexAudioProcessor : public ZRKProcessorBase
{
public:
    VrexAudioProcessor();

    juce::AudioProcessorEditor* createEditor() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VrexAudioProcessor)
};

/** The release number, "r" and the build number: "2.5.1r2". */
juce::String getPluginVersionString();
