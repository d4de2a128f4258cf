#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "parameters/ZRKParameterManagerInterface.h"

/** The parameter manager; the host parameters are not defined yet, so it holds none. */
class ZRKParameterManager : public ZRKParameterManagerInterface,
                            private ZRKProcessorAccess
{
public:
    explicit ZRKParameterManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

private:
    ZRKLifecycleMark lifecycle { "ZRKParameterManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKParameterManager)
};
