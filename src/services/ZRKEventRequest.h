#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "services/ZRKRequestBase.h"

/**
    One usage event on its way to the events service: a background POST of
    {"event_json": …, "event_name": …} (compact, keys in ascending order) to the events origin's
    "/api/v2/events", on pool 2, without a retry and without touching the connection state.
    The log hears only the event's name and outcome, never its body.
*/
class ZRKEventRequest : public ZRKRequestBase
{
public:
    /** The endpoint's path on the events origin. */
    static constexpr const char* eventsPath = "/api/v2/events";

    /** Takes the completed event; the origin is chosen now (the alternative host while POINT_TO_STAGING is on). */
    ZRKEventRequest (ZRKProcessorInterface* processorInterface, std::string_view nameOfEvent, const nlohmann::json& eventJson);

    bool isBackgroundRequest() override { return true; }

    /** The body as sent: {"event_json":…,"event_name":…}, compact; invalid UTF-8 is replaced. */
    static std::string makeBody (std::string_view nameOfEvent, const nlohmann::json& eventJson);

private:
    void _logOutcome (int level, const char* what);

    const juce::String eventName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKEventRequest)
};
