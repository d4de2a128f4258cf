#pragma once

#include <map>

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKEditKind.h"

/** Analytics without a session funnel: it sends nothing and only counts the user's edits and actions by kind. */
class ZRKAnalyticsManager : public ZRKAnalyticsManagerInterface,
                            private ZRKProcessorAccess
{
public:
    explicit ZRKAnalyticsManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    void endSession (int) override {}
    void reportAudibleTime (float) noexcept override {}
    void countEdit (int editKind) override { ++editCounts[editKind]; }
    void reportUsageAction (int action) override { ++actionCounts[action]; }

    /** Actions of one kind reported so far. */
    int getActionCount (int action) const { return actionCounts.count (action) != 0 ? actionCounts.at (action) : 0; }

    /** Edits of one kind counted so far. */
    int getEditCount (int editKind) const { return editCounts.count (editKind) != 0 ? editCounts.at (editKind) : 0; }

private:
    ZRKLifecycleMark lifecycle { "ZRKAnalyticsManager" };
    std::map<int, int> editCounts, actionCounts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKAnalyticsManager)
};
