/*
 * Sends usage events as requests and feeds a session funnel with the user's actions, edits and
 * generated audio. postEvent adds the common fields, hands the request over and keeps a weak
 * pointer to it, so that shutDown can wait for it. The funnel is created by the first report that
 * arrives while the session is flagged as new, and is reused until endSessionFunnel takes it out.
 * Audio seconds gather in an atomic sum that collectAudioReports empties; the funnel and the list
 * of sent requests have a lock each.
 */
#include "services/ZRKAnalyticsManager.h"

#include <cmath>

#include "core/ZRKMachineIdentifier.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKThreadPoolManagerInterface.h"
#include "services/ZRKEditKind.h"
#include "services/ZRKEditorPresence.h"
#include "services/ZRKEventRequest.h"
#include "services/ZRKHostApplicationDescription.h"
#include "services/ZRKNewSessionFunnel.h"
#include "services/ZRKRequestManagerInterface.h"
#include "services/ZRKUserRegion.h"
#include "services/ZRKVersionComparison.h"

namespace
{
    const std::string userIdentifierPrefix = "unauthenticated_user_";
    const std::string productIdentifier = "vrex";

    /** The release number alone ("2.5.1"), without the build suffix. */
    const juce::String currentRelease = JucePlugin_VersionString;

    // Keys of eventContext: trackViewEvent writes the first two, and collectAudioReports reads the
    // third.
    constexpr const char* lastViewKey = "last_view_opened";
    constexpr const char* lastPanelKey = "last_panel_opened";
    constexpr const char* previewingKey = "audio_previewing";
    constexpr int noCountedAction = 0;
    constexpr int shutdownPollMs = 5;

    /** The framework's names of the plug-in formats, by wrapper type; empty for any other value. */
    std::string describeWrapperType (ZRKProcessorInterface* owner)
    {
        // Indexed by the numeric wrapper type, so the order must match JUCE's enumeration: 2 gives
        // "VST3".
        static const char* const names[] { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };
        auto* processor = owner != nullptr ? owner->getProcessor() : nullptr;

        if (processor == nullptr)
            return {};

        const auto type = static_cast<int> (processor->wrapperType);
        return type >= 0 && type < static_cast<int> (std::size (names)) ? names[type] : std::string();
    }

    std::string utf8 (const juce::String& text) { return text.toStdString(); }
}

ZRKAnalyticsManager::ZRKAnalyticsManager (ZRKProcessorInterface* processorInterface, ZRKClock& clockToUse)
    : ZRKProcessorAccess (processorInterface),
      ZRKMessageListener (processorInterface),
      clock (clockToUse),
      eventContext ({ { lastPanelKey, "" }, { lastViewKey, "" } })
{
    subscribe (stateValidationsMessage);
    _setParameterListening (true);
    startTimer (audioCollectionIntervalMs);
}

ZRKAnalyticsManager::~ZRKAnalyticsManager()
{
    stopTimer();
    _setParameterListening (false);

    const juce::ScopedLock sl (funnelLock);

    // Another holder may keep the funnel alive after the reset below, so its timer is stopped
    // explicitly. No exit point is recorded here; that is left to shutDown.
    if (funnel != nullptr)
        funnel->stopTimer();

    funnel.reset();
}

// Parameters keep a bare pointer to their listener, so each one added in the constructor must be
// removed before this object goes.
void ZRKAnalyticsManager::_setParameterListening (bool shouldListen)
{
    auto* audioProcessor = owner != nullptr ? owner->getProcessor() : nullptr;

    if (audioProcessor == nullptr)
        return;

    for (auto* parameter : audioProcessor->getParameters())
    {
        if (shouldListen)
            parameter->addListener (this);
        else
            parameter->removeListener (this);
    }
}

void ZRKAnalyticsManager::postEvent (std::string_view eventName, nlohmann::json eventJson)
{
    // Setting a key on a JSON array, string or number would throw, so anything but an object is
    // replaced by an empty one and its content is dropped.
    if (! eventJson.is_object())
        eventJson = nlohmann::json::object();

    // The common fields overwrite entries of the same name passed in by the caller.
    eventJson["user_identifier"] = userIdentifierPrefix + utf8 (getMachineIdentifier());
    eventJson["product_identifier"] = productIdentifier;
    eventJson["product_version"] = utf8 (currentRelease);
    eventJson["host_app"] = utf8 (getHostApplicationDescription());
    eventJson["operating_system"] = utf8 (juce::SystemStats::getOperatingSystemName());
    eventJson["cpu_model"] = utf8 (juce::SystemStats::getCpuModel());
    eventJson["region"] = utf8 (ZRKUserRegion::get());
    eventJson["wrapper_type"] = describeWrapperType (owner);

    auto* requests = owner != nullptr ? owner->getRequestManager() : nullptr;

    if (requests == nullptr)
        return;

    std::shared_ptr<ZRKRequestBase> request = std::make_shared<ZRKEventRequest> (owner, eventName, eventJson);

    {
        const juce::ScopedLock sl (eventsLock);
        // Finished requests leave expired pointers behind; clearing them on each post keeps the
        // list from growing for the whole session.
        eventsInFlight.erase (std::remove_if (eventsInFlight.begin(), eventsInFlight.end(),
                                              [] (const std::weak_ptr<ZRKRequestBase>& sent) { return sent.expired(); }),
                              eventsInFlight.end());
        // This has to happen before addRequest, because the move there leaves the pointer empty.
        eventsInFlight.push_back (request);
    }

    requests->addRequest (std::move (request));
}

// A request counts only while it is alive and the thread pool manager still contains it; a pointer
// held elsewhere is not enough. Without a pool manager the count is 0, so shutDown does not wait.
int ZRKAnalyticsManager::getNumEventsInFlight()
{
    auto* pools = owner != nullptr ? owner->getThreadPoolManager() : nullptr;
    const juce::ScopedLock sl (eventsLock);
    int count = 0;

    for (const auto& sent : eventsInFlight)
        if (const auto request = sent.lock(); request != nullptr && pools != nullptr && pools->contains (request))
            ++count;

    return count;
}

std::shared_ptr<ZRKNewSessionFunnel> ZRKAnalyticsManager::getRunningFunnel()
{
    const juce::ScopedLock sl (funnelLock);
    return funnel;
}

std::shared_ptr<ZRKNewSessionFunnel> ZRKAnalyticsManager::getOrCreateSessionFunnel()
{
    // Held until the funnel is started, so two threads reporting at once get the same one.
    const juce::ScopedLock sl (funnelLock);

    // A running funnel is returned before the new-session flag is looked at, so clearing the flag
    // prevents a new funnel but does not stop this one.
    if (funnel != nullptr)
        return funnel;

    auto* session = owner != nullptr ? owner->getSessionState() : nullptr;

    if (session == nullptr || ! static_cast<bool> (session->getTree().getProperty (ZRKSessionState::isNewSessionId, false)))
        return nullptr;

    // The funnel may outlive the manager in a holder's hands, so its time-out reaches the manager only weakly.
    funnel = std::make_shared<ZRKNewSessionFunnel> (owner, clock, [manager = juce::WeakReference<ZRKAnalyticsManager> (this)]
    {
        // The time-out goes through the message loop instead of ending the funnel inside its own
        // callback. The weak reference is tested when the message runs, so a manager deleted in
        // the meantime is skipped.
        juce::MessageManager::callAsync ([manager]
        {
            if (auto* analytics = manager.get())
                analytics->endSessionFunnel (ZRKFunnelExitPoint::EngagementTimeout);
        });
    });
    funnel->setEntryPoint (ZRKFunnelEntryPoint::ProductOpened);
    funnel->setStartTimeMs (clock.nowMs());
    funnel->start();
    return funnel;
}

void ZRKAnalyticsManager::endSessionFunnel (ZRKFunnelExitPoint exitPoint)
{
    std::shared_ptr<ZRKNewSessionFunnel> ending;

    {
        const juce::ScopedLock sl (funnelLock);
        // Moving the pointer out under the lock means that only one of several callers gets the
        // funnel and ends it. Ending it after the lock is released keeps other threads from
        // waiting on that work.
        ending = std::move (funnel);
    }

    if (ending == nullptr)
        return;

    ending->setExitPoint (exitPoint);
    ending->end();
}

void ZRKAnalyticsManager::reportUsageAction (int action)
{
    if (const auto running = getOrCreateSessionFunnel())
        running->recordUsageAction (action);
}

void ZRKAnalyticsManager::countEdit (int editKind)
{
    if (const auto running = getOrCreateSessionFunnel())
        running->recordEdit (editKind);
}

void ZRKAnalyticsManager::trackViewEvent (std::string_view eventName, nlohmann::json data)
{
    // Data without a name, or that is not an object, gives a JSON null, which then replaces the
    // previous view or panel.
    const auto name = data.is_object() && data.contains ("name") ? data["name"] : nlohmann::json();

    if (eventName == "view_opened")
        eventContext[lastViewKey] = name;
    else if (eventName == "panel_opened")
        eventContext[lastPanelKey] = name;

    // Runs for other event names too, so any tracked event can start the funnel.
    reportUsageAction (noCountedAction);
}

void ZRKAnalyticsManager::reportAudioGenerated (float seconds) noexcept
{
    // The negated comparison also rejects NaN, which compares false with everything. Infinity has
    // to be kept out because it would swallow every later addition to the sum.
    if (! (seconds > 0.0f) || ! std::isfinite (seconds))
        return;

    auto pending = pendingAudioSeconds.load (std::memory_order_relaxed);

    // A failed exchange reloads pending, so the addition is redone on the current value. If 0.5
    // was read but another thread has made it 0.75, adding 0.25 stores 1.0 and not 0.75.
    while (! pendingAudioSeconds.compare_exchange_weak (pending, pending + seconds, std::memory_order_relaxed)) {}
}

void ZRKAnalyticsManager::collectAudioReports()
{
    // Reading and zeroing in one step loses nothing: seconds added meanwhile stay for the next
    // collection.
    const auto seconds = pendingAudioSeconds.exchange (0.0f, std::memory_order_relaxed);

    if (! (seconds > 0.0f))
        return;

    const auto running = getOrCreateSessionFunnel();

    // The seconds taken above are dropped here, so audio played without a funnel does not pile up
    // for a later one.
    if (running == nullptr)
        return;

    const auto editorOpen = isEditorOpen (owner);
    // A missing or non-boolean entry counts as not previewing. The type is tested first because
    // get<bool> throws on other types.
    const auto previewing = eventContext.contains (previewingKey) && eventContext[previewingKey].is_boolean()
                         && eventContext[previewingKey].get<bool>();
    running->recordAudio (seconds, editorOpen, previewing);
}

void ZRKAnalyticsManager::parameterGestureChanged (int, bool gestureIsStarting)
{
    // Only the start of a gesture counts, so a long drag of one control is a single edit.
    if (gestureIsStarting)
        countEdit (ZRKEditKind::ParameterEdit);
}

void ZRKAnalyticsManager::handleMessage (const ZRKMessage& message)
{
    if (message.name != stateValidationsMessage || ! static_cast<bool> (message.value1))
        return;

    // The second value is the version of the preset being applied (its record's version field).
    auto* session = owner != nullptr ? owner->getSessionState() : nullptr;

    if (session != nullptr && compareVersionStrings (message.value2.toString(), currentRelease, false))
        session->clearNewSessionFlag();
}

void ZRKAnalyticsManager::shutDown()
{
    // The timer stops first, so that no further collection starts a funnel after the old one has
    // ended. Ending comes before the wait, so that events posted by it are waited for too.
    stopTimer();
    endSessionFunnel (ZRKFunnelExitPoint::ProductExit);

    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (shutdownSendTimeOutMs);

    // Blocks the calling thread in short sleeps until no event is in flight or the time is up.
    // Requests still running then are not cancelled here.
    while (getNumEventsInFlight() > 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (shutdownPollMs);
}
