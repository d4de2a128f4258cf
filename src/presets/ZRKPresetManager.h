#pragma once

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "presets/ZRKPresetManagerInterface.h"

/** The preset manager; until the preset format exists the state is an empty "Vrex" tree. */
class ZRKPresetManager : public ZRKPresetManagerInterface,
                         private ZRKProcessorAccess
{
public:
    explicit ZRKPresetManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    juce::ValueTree createPresetStateTree() override { return juce::ValueTree ("Vrex"); }

private:
    ZRKLifecycleMark lifecycle { "ZRKPresetManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetManager)
};
