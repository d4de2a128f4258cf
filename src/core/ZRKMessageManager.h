#pragma once

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorAccess.h"

/** The message bus. Nothing subscribes yet, so posted messages reach no one. */
class ZRKMessageManager : public ZRKMessageManagerInterface,
                          private ZRKProcessorAccess
{
public:
    explicit ZRKMessageManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    void postMessage (const ZRKMessage&) override {}

private:
    ZRKLifecycleMark lifecycle { "ZRKMessageManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMessageManager)
};
