#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "services/ZRKFunnelExitPoint.h"

/**
    Usage reporting of one instance: what other parts tell it the user does, and the events the
    session funnel sends through it. Every operation except reportAudioGenerated belongs to the
    message thread (and the managers destructor's thread for endSessionFunnel).
*/
class ZRKAnalyticsManagerInterface
{
public:
    virtual ~ZRKAnalyticsManagerInterface() = default;

    /** Completes the event with the keys every event carries and sends it in the background. */
    virtual void postEvent (std::string_view eventName, nlohmann::json eventJson) = 0;

    /** The event context (last view and panel opened, and what other holders add), by reference. */
    virtual nlohmann::json& getEventContext() = 0;

    /** Ends the running session funnel, if any, with the given exit point; it sends its end event. */
    virtual void endSessionFunnel (ZRKFunnelExitPoint exitPoint) = 0;

    /** Reports one user action (a ZRKUsageAction); any value marks activity. */
    virtual void reportUsageAction (int action) = 0;

    /** Records the last view ("view_opened") or panel ("panel_opened") opened, from the data's "name". */
    virtual void trackViewEvent (std::string_view eventName, nlohmann::json data) = 0;

    /** Adds the length of one audible block. Audio thread: lock-free, allocates nothing. */
    virtual void reportAudioGenerated (float seconds) noexcept = 0;

    /** Counts one edit of the user (a ZRKEditKind); any value marks activity. */
    virtual void countEdit (int editKind) = 0;
};
