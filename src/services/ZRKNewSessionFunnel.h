#pragma once

#include <atomic>
#include <functional>

#include <juce_events/juce_events.h>
#include <nlohmann/json.hpp>

#include "services/ZRKFunnelBase.h"
#include "services/ZRKSessionScores.h"

class ZRKClock;

/**
    One working session of an instance, from the first activity of a new session until the user
    has been idle too long or the plug-in goes. It counts edits and preset actions, adds up the
    time the editor is open or closed and the audible output, and sends a session summary as
    "v3_session_start" when it starts and "v3_session_end" when it ends.

    Everything here runs on the message thread (the end by ProductExit on the thread that destroys
    the plug-in); the audio thread never reaches a funnel. The counters are atomics all the same,
    so a summary built on another thread never tears.
*/
class ZRKNewSessionFunnel : public ZRKFunnelBase,
                            public juce::Timer
{
public:
    /** The window-time tick. */
    static constexpr int timerPeriodMs = 1000;

    /** Idle time after which the session ends, with the editor open and closed. */
    static constexpr juce::int64 editorOpenTimeOutMs = 300000;
    static constexpr juce::int64 editorClosedTimeOutMs = 120000;

    /** The two events. */
    static constexpr const char* startEventName = "v3_session_start";
    static constexpr const char* endEventName = "v3_session_end";

    /**
        Reads time through the clock; calls onInactive, on the message thread, once the user has
        been idle too long (the caller ends the session through it, later).
    */
    ZRKNewSessionFunnel (ZRKProcessorInterface* processorInterface, ZRKClock& clock, std::function<void()> onInactive);
    ~ZRKNewSessionFunnel() override;

    /** Sends the start summary, starts the tick and clears the session's new-session flag. */
    void start() override;

    /** Stops the tick and sends the end summary (with the exit point already set). */
    void end() override;

    /** Marks activity now and counts a ZRKUsageAction (searches, preset saves and loads). */
    void recordUsageAction (int action);

    /** Marks activity now and counts a ZRKEditKind. */
    void recordEdit (int editKind);

    /** Marks activity now and adds audible seconds to the total of the editor's state. */
    void recordAudio (float seconds, bool editorOpen, bool previewing);

    /** Adds the time since the last tick to the editor-open or editor-closed window; ends an idle session. */
    void timerCallback() override;

    /** The summary of the session as it stands (keys in ascending order). */
    nlohmann::json buildSessionSummary();

    /** The counts and durations the scores are made of. */
    ZRKSessionScores::Activity getActivity() const;

private:
    void _markActivity();
    void _post (const char* eventName);

    ZRKClock& clock;
    std::function<void()> onInactive;

    std::atomic<int> searches { 0 }, presetsSaved { 0 }, presetsLoaded { 0 }, parameterEdits { 0 }, macroEdits { 0 },
                     modulationsCreated { 0 }, depthModulationsCreated { 0 };
    std::atomic<juce::int64> lastActivityMs { 0 };
    std::atomic<float> audioOpenSeconds { 0.0f }, audioClosedSeconds { 0.0f }, audioPreviewingSeconds { 0.0f };
    std::atomic<float> editorOpenSeconds { 0.0f }, editorClosedSeconds { 0.0f };
    juce::int64 lastTickMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKNewSessionFunnel)
};
