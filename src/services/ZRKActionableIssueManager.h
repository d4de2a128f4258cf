#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "services/ZRKActionableIssueManagerInterface.h"

/** The issue queue; no issue kinds exist yet, so it stays empty. */
class ZRKActionableIssueManager : public ZRKActionableIssueManagerInterface,
                                  private ZRKProcessorAccess
{
public:
    explicit ZRKActionableIssueManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

private:
    ZRKLifecycleMark lifecycle { "ZRKActionableIssueManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKActionableIssueManager)
};
