#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKProcessorAccess.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKClock.h"

class ZRKNewSessionFunnel;
class ZRKRequestBase;

/**
    Usage reporting of one instance. Reports of what the user does go to the running session
    funnel, which a report starts when the session is new; events leave as background requests.

    The audio thread only adds audible seconds to an atomic. A message-thread timer collects them
    every audioCollectionIntervalMs and hands them to the funnel, so funnels are created, events
    built and requests queued only off the audio thread.
*/
class ZRKAnalyticsManager : public ZRKAnalyticsManagerInterface,
                            private ZRKProcessorAccess,
                            public ZRKMessageListener,
                            private juce::AudioProcessorParameter::Listener,
                            private juce::Timer
{
public:
    /** How often the audio thread's audible seconds are collected. */
    static constexpr int audioCollectionIntervalMs = 500;

    /** How long shutDown waits for events still being sent. */
    static constexpr int shutdownSendTimeOutMs = 2000;

    /** The bus message that may clear the new-session flag. */
    static constexpr const char* stateValidationsMessage = "PERFORM_PRESET_LOAD_STATE_VALIDATIONS";

    /** Subscribes to the state-validation message and listens to every host parameter; no funnel yet. */
    explicit ZRKAnalyticsManager (ZRKProcessorInterface* processorInterface, ZRKClock& clock = ZRKClock::system());

    /** Drops a running funnel without an event (shutDown has ended it already in the product). */
    ~ZRKAnalyticsManager() override;

    void postEvent (std::string_view eventName, nlohmann::json eventJson) override;
    nlohmann::json& getEventContext() override { return eventContext; }
    void endSessionFunnel (ZRKFunnelExitPoint exitPoint) override;
    void reportUsageAction (int action) override;
    void trackViewEvent (std::string_view eventName, nlohmann::json data) override;
    void reportAudioGenerated (float seconds) noexcept override;
    void countEdit (int editKind) override;

    /** Clears the new-session flag once a host session saved by an older release has been restored. */
    void handleMessage (const ZRKMessage& message) override;

    /** The running funnel, starting one when none runs and the session is new; null otherwise. */
    std::shared_ptr<ZRKNewSessionFunnel> getOrCreateSessionFunnel();

    /** The running funnel, if any; never starts one. */
    std::shared_ptr<ZRKNewSessionFunnel> getRunningFunnel();

    /** Hands the audible seconds reported since the last call to the funnel. Message thread. */
    void collectAudioReports();

    /**
        The instance is going: stops collecting, ends a running funnel with ProductExit and waits
        (at most shutdownSendTimeOutMs) until the events already queued have been sent.
    */
    void shutDown();

    /** The events the manager has queued and that have not finished yet. */
    int getNumEventsInFlight();

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void timerCallback() override { collectAudioReports(); }
    void _setParameterListening (bool shouldListen);

    ZRKLifecycleMark lifecycle { "ZRKAnalyticsManager" };
    ZRKClock& clock;
    nlohmann::json eventContext;
    juce::CriticalSection funnelLock;
    std::shared_ptr<ZRKNewSessionFunnel> funnel;
    std::atomic<float> pendingAudioSeconds { 0.0f };
    juce::CriticalSection eventsLock;
    std::vector<std::weak_ptr<ZRKRequestBase>> eventsInFlight;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKAnalyticsManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKAnalyticsManager)
};
