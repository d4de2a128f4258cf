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

    /**
        Removes the modulation of a parameter (kind) by a modulator slot 0..5, with any depth
        modulation of it, resets the connection's settings in the node state and tells the
        parameter's listeners.
    */
    virtual void removeModulatorConnection (int parameterKind, int modulatorSlot);

private:
    ZRKLifecycleMark lifecycle { "ZRKModulationManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationManager)
};
