/*
 * Measures one usage session: callers report actions, edits and audio, while a timer adds up the
 * time with the editor open and closed and watches for inactivity. The start and end events both
 * carry a summary built from these totals. The start time and entry point are not set here, so
 * they must be set before start(), and the exit point before end(). When the session has been idle
 * too long, the callback is told; the end event is sent only by end().
 */
#include "services/ZRKNewSessionFunnel.h"

#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKClock.h"
#include "services/ZRKEditKind.h"
#include "services/ZRKEditorPresence.h"
#include "services/ZRKUsageAction.h"

namespace
{
    constexpr double secondsPerMillisecond = 0.001;

    // Adds by compare and exchange so that concurrent additions are not lost. When the exchange
    // fails, current is reloaded with the latest total and the sum is formed again.
    void add (std::atomic<float>& total, float amount)
    {
        auto current = total.load();

        while (! total.compare_exchange_weak (current, current + amount)) {}
    }

    // The key is written in either case, with null when the context lacks it, so the summary keeps
    // the same set of keys.
    void copyContextValue (nlohmann::json& summary, const nlohmann::json& context, const char* key)
    {
        summary[key] = context.is_object() && context.contains (key) ? context[key] : nlohmann::json();
    }
}

ZRKNewSessionFunnel::ZRKNewSessionFunnel (ZRKProcessorInterface* processorInterface, ZRKClock& clockToUse,
                                          std::function<void()> inactiveCallback)
    : ZRKFunnelBase (processorInterface),
      clock (clockToUse),
      onInactive (std::move (inactiveCallback))
{
}

ZRKNewSessionFunnel::~ZRKNewSessionFunnel()
{
    // Stopped here, while the members that the callback uses still exist. No end event is sent
    // from the destructor.
    stopTimer();
}

void ZRKNewSessionFunnel::start()
{
    // Marked first, so that idle time counts from the start and not from an older or unset value.
    _markActivity();
    _post (startEventName);

    // Set before the timer starts, so that the first tick measures only the time since this call.
    lastTickMs = clock.nowMs();
    startTimer (juce::jmax (1, timerPeriodMs));

    // The flag is left alone until the start event has been posted.
    if (auto* session = owner->getSessionState())
        session->clearNewSessionFlag();
}

void ZRKNewSessionFunnel::end()
{
    stopTimer();
    _post (endEventName);
}

void ZRKNewSessionFunnel::_post (const char* eventName)
{
    // Without an analytics manager the event is dropped and no summary is built.
    if (auto* analytics = owner->getAnalyticsManager())
        analytics->postEvent (eventName, buildSessionSummary());
}

void ZRKNewSessionFunnel::_markActivity()
{
    lastActivityMs = clock.nowMs();
}

// An action without a case here raises no count, yet still postpones the inactivity timeout.
void ZRKNewSessionFunnel::recordUsageAction (int action)
{
    _markActivity();

    switch (action)
    {
        case ZRKUsageAction::SearchTriggered: ++searches; break;
        case ZRKUsageAction::PresetSaved: ++presetsSaved; break;
        case ZRKUsageAction::PresetLoaded: ++presetsLoaded; break;
        default: break;
    }
}

void ZRKNewSessionFunnel::recordEdit (int editKind)
{
    _markActivity();

    switch (editKind)
    {
        case ZRKEditKind::ParameterEdit: ++parameterEdits; break;
        case ZRKEditKind::MacroEdit: ++macroEdits; break;
        case ZRKEditKind::ModulationCreated: ++modulationsCreated; break;
        case ZRKEditKind::DepthModulationCreated: ++depthModulationsCreated; break;
        default: break;
    }
}

// Previewing matters only while the editor is open: half a second of preview with the editor
// closed goes to the closed total.
void ZRKNewSessionFunnel::recordAudio (float seconds, bool editorOpen, bool previewing)
{
    _markActivity();
    add (! editorOpen ? audioClosedSeconds : previewing ? audioPreviewingSeconds : audioOpenSeconds, seconds);
}

void ZRKNewSessionFunnel::timerCallback()
{
    const auto now = clock.nowMs();
    // The real gap between ticks is used, not the nominal period, so late ticks lose no time.
    // Ticks at 10000 and 11500 ms add 1.5 seconds, all of it to the state the editor is in now,
    // even if that changed in between.
    const auto elapsedMs = now - lastTickMs;
    lastTickMs = now;

    add (isEditorOpen (owner) ? editorOpenSeconds : editorClosedSeconds,
         static_cast<float> (static_cast<double> (elapsedMs) * secondsPerMillisecond));

    const auto idleMs = clock.nowMs() - lastActivityMs.load();
    // The limit follows the editor's present state, so opening or closing it can change the
    // outcome for the same idle time. Being idle for exactly the limit does not yet end the
    // session.
    const auto timeOutMs = isEditorOpen (owner) ? editorOpenTimeOutMs : editorClosedTimeOutMs;

    if (idleMs > timeOutMs)
    {
        // Stopped before the callback, so that one idle spell reports once and a restart made
        // inside the callback is not undone.
        stopTimer();

        if (onInactive)
            onInactive();
    }
}

// Copies the totals one after another, not as one atomic snapshot, so a concurrent update may show
// in some fields and not in others.
ZRKSessionScores::Activity ZRKNewSessionFunnel::getActivity() const
{
    ZRKSessionScores::Activity activity;
    activity.searches = searches;
    activity.presetsSaved = presetsSaved;
    activity.presetsLoaded = presetsLoaded;
    activity.parameterEdits = parameterEdits;
    activity.macroEdits = macroEdits;
    activity.modulationsCreated = modulationsCreated;
    activity.depthModulationsCreated = depthModulationsCreated;
    activity.editorOpenSeconds = editorOpenSeconds;
    activity.audioOpenSeconds = audioOpenSeconds;
    activity.audioClosedSeconds = audioClosedSeconds;
    activity.audioPreviewingSeconds = audioPreviewingSeconds;
    activity.endsByProductExit = getExitPoint() == ZRKFunnelExitPoint::ProductExit;
    return activity;
}

nlohmann::json ZRKNewSessionFunnel::buildSessionSummary()
{
    // The scores and most of the figures below come from this one copy, so they agree with each
    // other even if more activity is recorded meanwhile.
    const auto activity = getActivity();
    const auto scores = ZRKSessionScores::compute (activity);
    // Reads the clock again at each call, so the elapsed time reported below can be slightly
    // longer than the one used for the ratio.
    const auto elapsedSeconds = [this] { return static_cast<float> (static_cast<double> (clock.nowMs() - getStartTimeMs()) * secondsPerMillisecond); };
    const auto elapsedForRatio = elapsedSeconds();

    auto summary = nlohmann::json::object();
    summary["funnel_id"] = getFunnelId().toStdString();
    summary["entry_point"] = getEntryPointName (getEntryPoint());
    summary["exit_point"] = getExitPointName (getExitPoint());

    // A named null value lets the reference below bind to something that lives long enough; both
    // view keys then come out as null.
    const nlohmann::json noContext;
    auto* analytics = owner->getAnalyticsManager();
    const auto& context = analytics != nullptr ? analytics->getEventContext() : noContext;
    copyContextValue (summary, context, "last_view_opened");
    copyContextValue (summary, context, "last_panel_opened");

    summary["plugin_destroyed"] = activity.endsByProductExit;
    summary["parameter_edit_count"] = activity.parameterEdits;
    summary["macro_edit_count"] = activity.macroEdits;
    summary["modulation_created_count"] = activity.modulationsCreated;
    summary["depth_modulation_created_count"] = activity.depthModulationsCreated;
    summary["searches_triggered"] = activity.searches;
    summary["presets_saved"] = activity.presetsSaved;
    summary["presets_loaded"] = activity.presetsLoaded;
    summary["edits_intensity_score"] = static_cast<double> (scores.editsIntensity);
    summary["macro_score"] = static_cast<double> (scores.macro);
    summary["browsing_score"] = static_cast<double> (scores.browsing);
    summary["creation_success_score"] = static_cast<double> (scores.creationSuccess);
    summary["successful_session"] = scores.successful;
    summary["session_type"] = scores.sessionType;
    // With 30 seconds open out of 120 the ratio is 0.25. The check avoids a division by zero in a
    // start event sent in the same millisecond as the start time.
    summary["ui_open_ratio"] = elapsedForRatio > 0.0f ? static_cast<double> (activity.editorOpenSeconds / elapsedSeconds()) : 0.0;
    summary["elapsed_time_seconds"] = static_cast<double> (elapsedSeconds());
    summary["ui_open_duration_sec"] = static_cast<double> (activity.editorOpenSeconds);
    // Read from the running total, as the activity copy has no field for closed time.
    summary["ui_closed_duration_sec"] = static_cast<double> (editorClosedSeconds.load());
    summary["audio_generated_previewing"] = static_cast<double> (activity.audioPreviewingSeconds);
    summary["audio_generated_ui_open"] = static_cast<double> (activity.audioOpenSeconds);
    summary["audio_generated_ui_closed"] = static_cast<double> (activity.audioClosedSeconds);
    return summary;
}
