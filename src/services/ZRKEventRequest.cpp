/*
 * Builds a complete event post in its constructor: address, JSON body, callbacks and flags, ready
 * to be run. The body is turned into text there, so later changes to the caller's JSON do not
 * reach it. The callbacks only write a log line.
 */
#include "services/ZRKEventRequest.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKProcessorInterface.h"
#include "services/ZRKServiceOrigins.h"

namespace
{
    // Without a processor or its settings the answer is false, so the event goes to the
    // non-staging origin.
    bool isPointingToStaging (ZRKProcessorInterface* processor)
    {
        auto* settings = processor != nullptr ? processor->getGlobalInfo() : nullptr;
        return settings != nullptr && settings->isPointingToStaging();
    }
}

ZRKEventRequest::ZRKEventRequest (ZRKProcessorInterface* processorInterface, std::string_view nameOfEvent, const nlohmann::json& eventJson)
    : ZRKRequestBase ("Event Request", processorInterface, ZRKThreadPoolType::pool2),
      eventName (juce::String::fromUTF8 (nameOfEvent.data(), static_cast<int> (nameOfEvent.size())))
{
    // The origin is chosen once, here; switching the setting later does not redirect this request.
    url = ZRKServiceOrigins::getEventsOrigin (isPointingToStaging (processorInterface)) + eventsPath;

    // The request outlives neither callback's call, so they refer to it plainly (a shared
    // reference of its own would keep it alive for ever).
    onSuccess = [this] (const ZRKRequestResponse&) { _logOutcome (ZRKLogger::debug, "success"); };
    onFailure = [this] (const ZRKRequestResponse&) { _logOutcome (ZRKLogger::error, "failure"); };

    usePost = true;
    contentType = "application/json";
    // Reading up to the terminating null loses nothing, because dump() writes a null character
    // inside a text as an escape.
    postData = juce::String::fromUTF8 (makeBody (nameOfEvent, eventJson).c_str());
    requestType = ZRKRequestType::Standard;
    affectsConnectionState = false;
    reportsPostData = false;
}

std::string ZRKEventRequest::makeBody (std::string_view nameOfEvent, const nlohmann::json& eventJson)
{
    nlohmann::json body;
    body["event_json"] = eventJson;
    body["event_name"] = std::string (nameOfEvent);
    // Compact output with non-ASCII characters kept as UTF-8. The replace handler turns invalid
    // bytes, such as a lone 0xFF, into the replacement character; the default handler would throw.
    return body.dump (-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ZRKEventRequest::_logOutcome (int level, const char* what)
{
    if (processor != nullptr)
        processor->getLogStream().beginEntry (level).appendString (makeRequestLogPrefix (requestId, name)
                                                                   + "event post " + what + ": name=" + eventName);
}
