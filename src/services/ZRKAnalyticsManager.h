#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "services/ZRKAnalyticsManagerInterface.h"

/** Analytics without a session funnel: it records and sends nothing. */
class ZRKAnalyticsManager : public ZRKAnalyticsManagerInterface,
                            private ZRKProcessorAccess
{
public:
    explicit ZRKAnalyticsManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    void endSession (int) override {}
    void reportAudibleTime (float) noexcept override {}

private:
    ZRKLifecycleMark lifecycle { "ZRKAnalyticsManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKAnalyticsManager)
};
