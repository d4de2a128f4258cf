/*
 * Queues requests by their data string, hands them to the thread pool as they are added, and polls
 * with a timer for those the pool no longer holds. Apart from that, it derives the connection
 * state from finished requests and announces changes on the message bus. queueLock guards the
 * queue and connectionLock the state, since running requests report their outcomes from the
 * threads they run on.
 */
#include "services/ZRKRequestManager.h"

#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKThreadPoolManagerInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKConnectionFailedIssue.h"
#include "services/ZRKMaintenanceModeIssue.h"
#include "services/ZRKRequestBase.h"

namespace
{
    constexpr int requestManagerHttpServiceUnavailable = 503;

    // The cast also matches classes derived from IssueType.
    template <typename IssueType>
    void removeQueuedIssuesOfType (ZRKActionableIssueManagerInterface& issues)
    {
        for (const auto& issue : issues.getIssues())
            if (dynamic_cast<IssueType*> (issue.get()) != nullptr)
                issues.removeIssue (issue);
    }
}

ZRKRequestManager::ZRKRequestManager (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

ZRKRequestManager::~ZRKRequestManager()
{
    const juce::ScopedLock sl (queueLock);
    stopTimer();
    // Releases the manager's shares in the requests; it does not ask a running job to stop.
    queue.clear();
}

std::shared_ptr<ZRKRequestBase> ZRKRequestManager::addRequest (std::shared_ptr<ZRKRequestBase> request)
{
    jassert (request != nullptr);

    if (request == nullptr)
        return request;

    // Held from the lookup to the start, so two threads cannot both queue the same key.
    const juce::ScopedLock sl (queueLock);
    const juce::String key (request->getDataString());

    // The caller gets the request already queued. The one passed in is not started and its
    // callbacks stay silent, so callers should go on with the returned pointer.
    if (const auto queued = queue.find (key); queued != queue.end())
    {
        owner->getLogStream().beginEntry (ZRKLogger::debug).appendString ("Request ignored due to matching data string: " + key);
        return queued->second;
    }

    queue[key] = request;
    owner->getLogStream().beginEntry (ZRKLogger::trace)
        .appendString (ZRKRequestBase::makeRequestLogPrefix (request->requestId, request->name) + "added to request manager queue");

    _startRequest (request);

    owner->getLogStream().beginEntry (ZRKLogger::trace)
        .appendString ("requests not yet processed: " + juce::String (static_cast<int> (queue.size())));
    return request;
}

void ZRKRequestManager::_startRequest (const std::shared_ptr<ZRKRequestBase>& request)
{
    // The request is already in the queue, so a size of 1 means that the queue was empty before;
    // one that joins others is not announced.
    if (queue.size() == 1 && ! request->isBackgroundRequest())
        _post ("NETWORKING_REQUESTS_STARTED");

    if (auto* pools = owner->getThreadPoolManager())
        pools->addJob (request, {}, {});

    // Starting a running timer resets its countdown, so a new request puts off the next check by a
    // full interval.
    startTimer (timerIntervalMs);
}

int ZRKRequestManager::getNumQueuedRequests()
{
    const juce::ScopedLock sl (queueLock);
    return static_cast<int> (queue.size());
}

void ZRKRequestManager::timerCallback()
{
    const juce::ScopedLock sl (queueLock);
    auto* pools = owner->getThreadPoolManager();

    for (auto it = queue.begin(); it != queue.end();)
    {
        // A copy of the shared pointer, because the request is still needed for the log after its
        // entry is erased.
        const auto request = it->second;

        // Finished means that the pool no longer holds the job; without a pool manager the entry
        // is dropped as well, so the queue can drain.
        if (pools != nullptr && pools->contains (request))
        {
            ++it;
            continue;
        }

        _post ("REQUEST_FINISHED", request->requestId);
        it = queue.erase (it);
        owner->getLogStream().beginEntry (ZRKLogger::trace)
            .appendString (ZRKRequestBase::makeRequestLogPrefix (request->requestId, request->name)
                           + "removed from request manager queue\nrequests not yet processed: "
                           + juce::String (static_cast<int> (queue.size())));
    }

    // The timer rests until the next addRequest. The message also follows a queue of background
    // requests, which announced no start, so listeners must accept it alone.
    if (queue.empty())
    {
        stopTimer();
        _post ("ALL_NETWORKING_REQUESTS_COMPLETED");
    }
}

bool ZRKRequestManager::isConnected()
{
    const juce::ScopedLock sl (connectionLock);
    return connected;
}

bool ZRKRequestManager::isConnectionStateKnown()
{
    const juce::ScopedLock sl (connectionLock);
    return connectionStateKnown;
}

std::optional<bool> ZRKRequestManager::getConnectionEvidence (const ZRKRequestResponse& response)
{
    switch (response.status)
    {
        case ZRKRequestStatus::Success:
        case ZRKRequestStatus::JSONParseFailure:
            // An answer that cannot be parsed still proves that the host was reached.
            return true;
        case ZRKRequestStatus::BadStatus:
            // A 404 or 500 comes from a host that is up; a 503 counts as down.
            return ! response.hasCode (requestManagerHttpServiceUnavailable);
        case ZRKRequestStatus::NetworkFailure:
            return false;
        case ZRKRequestStatus::PermissionsFailure:
        case ZRKRequestStatus::FileFailure:
        case ZRKRequestStatus::EarlyTermination:
        case ZRKRequestStatus::Unknown:
        default:
            if (response.hasCode (requestManagerHttpServiceUnavailable))
                return false;

            // Local failures and stops say nothing about the network, so the state stays as it is.
            return std::nullopt;
    }
}

void ZRKRequestManager::onRequestCompleted (ZRKRequestBase& request, const ZRKRequestResponse& response)
{
    if (! request.affectsConnectionState)
        return;

    const auto evidence = getConnectionEvidence (response);

    if (! evidence.has_value())
        return;

    // Held across the comparison and the update, so two requests ending together announce a change
    // once.
    const juce::ScopedLock sl (connectionLock);

    // The first evidence passes whatever connected holds, since the state is not yet known.
    if (connectionStateKnown && *evidence == connected)
        return;

    _applyEvidence (request, response, *evidence);
}

void ZRKRequestManager::_applyEvidence (ZRKRequestBase& request, const ZRKRequestResponse& response, bool nowConnected)
{
    // Runs with connectionLock held by onRequestCompleted, and keeps it while issues are changed
    // and messages posted.
    connectionStateKnown = true;
    connected = nowConnected;
    auto* issues = owner->getIssueManager();

    if (nowConnected)
    {
        if (issues != nullptr)
        {
            removeQueuedIssuesOfType<ZRKIssues::ConnectionFailed> (*issues);
            removeQueuedIssuesOfType<ZRKIssues::MaintenanceMode> (*issues);
        }

        _post ("NETWORK_CONNECTION_GAINED");
        return;
    }

    // Suppressing affects the notice alone; the state changes and the message below goes out
    // regardless.
    if (! request.suppressesConnectionIssues && issues != nullptr)
    {
        std::shared_ptr<ZRKIssues::IssueBase> issue;

        if (response.hasCode (requestManagerHttpServiceUnavailable))
            issue = std::make_shared<ZRKIssues::MaintenanceMode> (owner);
        else
            issue = std::make_shared<ZRKIssues::ConnectionFailed> (owner);

        issues->addIssue (issue, true, true);
    }

    _post ("NETWORK_CONNECTION_LOST");
}

void ZRKRequestManager::_post (const juce::String& name, const juce::var& value)
{
    // Without a message manager the message is dropped.
    if (auto* bus = owner->getMessageManager())
        bus->postMessage (name, value);
}
