#pragma once

/** Usage analytics of one instance. */
class ZRKAnalyticsManagerInterface
{
public:
    virtual ~ZRKAnalyticsManagerInterface() = default;

    /** Ends the running session funnel, if any, with the given reason (2: plug-in destroyed). */
    virtual void endSession (int endReason) = 0;

    /** Adds the length of one audible block to the session's totals. Called from the audio thread. */
    virtual void reportAudibleTime (float seconds) noexcept = 0;

    /** Counts one edit of the user (a ZRKEditKind). Called on the message thread. */
    virtual void countEdit (int editKind) = 0;

    /** Reports one user action (a ZRKUsageAction). Called on the message thread. */
    virtual void reportUsageAction (int action) = 0;
};
