#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "services/ZRKRequestManagerInterface.h"

/** The request queue; it sends nothing until the online services are built. */
class ZRKRequestManager : public ZRKRequestManagerInterface,
                          private ZRKProcessorAccess
{
public:
    explicit ZRKRequestManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

private:
    ZRKLifecycleMark lifecycle { "ZRKRequestManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRequestManager)
};
