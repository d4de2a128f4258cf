#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"

/** Modulation connections and their display state; no modulators exist yet. */
class ZRKModulationManager : private ZRKProcessorAccess
{
public:
    explicit ZRKModulationManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}
    virtual ~ZRKModulationManager() = default;

private:
    ZRKLifecycleMark lifecycle { "ZRKModulationManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationManager)
};
