#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include <juce_events/juce_events.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "services/ZRKRequestManagerInterface.h"

/**
    The web-request queue of one instance and its connection state. Requests start on their
    thread pool as soon as they are queued; a 100 ms timer, running only while requests are
    queued, retires those that have left their pool. Every completed request reports here; the
    manager derives connected or disconnected from the outcomes, raises or clears the
    "Connection failed" and "Maintenance mode" notices, and announces each change on the bus.
*/
class ZRKRequestManager : public ZRKRequestManagerInterface,
                          private ZRKProcessorAccess,
                          private juce::Timer
{
public:
    /** The retiring timer's period. */
    static constexpr int timerIntervalMs = 100;

    explicit ZRKRequestManager (ZRKProcessorInterface* processorInterface);
    ~ZRKRequestManager() override;

    std::shared_ptr<ZRKRequestBase> addRequest (std::shared_ptr<ZRKRequestBase> request) override;
    bool isConnected() override;
    bool isConnectionStateKnown() override;
    void onRequestCompleted (ZRKRequestBase& request, const ZRKRequestResponse& response) override;

    /** The number of requests queued and not yet retired. */
    int getNumQueuedRequests();

    /** True while the retiring timer runs. */
    bool isRetiring() const { return isTimerRunning(); }

    /** Connected, disconnected or nothing (no evidence) for an outcome. */
    static std::optional<bool> getConnectionEvidence (const ZRKRequestResponse& response);

private:
    void timerCallback() override;
    void _startRequest (const std::shared_ptr<ZRKRequestBase>& request);
    void _applyEvidence (ZRKRequestBase& request, const ZRKRequestResponse& response, bool nowConnected);
    void _post (const juce::String& name, const juce::var& value = {});

    ZRKLifecycleMark lifecycle { "ZRKRequestManager" };
    juce::CriticalSection queueLock;
    std::unordered_map<juce::String, std::shared_ptr<ZRKRequestBase>> queue;
    juce::CriticalSection connectionLock;
    bool connected = false;
    bool connectionStateKnown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRequestManager)
};
