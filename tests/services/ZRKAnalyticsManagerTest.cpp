/*
 * Follows usage reporting from the product's reports to the HTTP events that leave it. The
 * AnalyticsServices fixture supplies a loopback server, a clock set by hand and a session whose
 * new-session flag decides whether a report may start a funnel. The first report clears that flag,
 * starts the funnel and posts a start event; later ones count into it until an idle timeout or an
 * explicit end posts the end event. Audible seconds are only deposited by the audio thread and
 * passed on by a later collection. The last test runs a whole processor to read its log.
 */
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKMachineIdentifier.h"
#include "core/ZRKLogger.h"
#include "core/ZRKSessionState.h"
#include "plugin/VrexAudioProcessor.h"
#include "services/ZRKAnalyticsManager.h"
#include "services/ZRKEditKind.h"
#include "services/ZRKEventRequest.h"
#include "services/ZRKNewSessionFunnel.h"
#include "services/ZRKServiceOrigins.h"
#include "services/ZRKUsageAction.h"
#include "support/AnalyticsFixtures.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"

namespace
{
    using Answer = vrex::test::LoopbackHttpServer::Answer;

    using vrex::test::AnalyticsServices;
    using vrex::test::startOfTest;

    constexpr const char* eventsPath = vrex::test::AnalyticsServices::eventsPath;

    /** Machine-id files that do not exist, while it lives. */
    struct NoSystemMachineId
    {
        NoSystemMachineId() { ZRKMachineIdentifier::setSystemIdFilesForTesting ({ juce::File ("/nonexistent/machine-id") }); }
        // The override is static and therefore applies to the whole process, so it is replaced by
        // an empty list to keep the missing file from reaching later tests.
        ~NoSystemMachineId() { ZRKMachineIdentifier::setSystemIdFilesForTesting ({}); }
    };
}

TEST (ZRKAnalyticsManager, AnEmptyEventGetsExactlyTheEightAddedKeysAndItsBodyPutsTheJsonBeforeTheName)
{
    AnalyticsServices services;
    services.analytics->postEvent ("v3_probe", nlohmann::json::object());

    // postEvent does not wait for the request to arrive, so the test has to wait before it takes
    // the first one from the list.
    ASSERT_TRUE (services.server.waitForRequestsTo (eventsPath, 1));
    const auto request = services.server.getRequestsTo (eventsPath)[0];
    EXPECT_EQ (request.method, "POST");
    EXPECT_TRUE (request.headers.getValue ("Content-Type", {}).startsWith ("application/json"));
    // The order follows from sorted keys: "event_json" comes before "event_name" because j
    // precedes n.
    EXPECT_TRUE (request.body.startsWith ("{\"event_json\":{")) << request.body;
    const auto body = nlohmann::json::parse (request.body.toStdString());
    // Parsing and dumping again reproduces the text only if the body has no extra white space and
    // its keys are sorted, as nlohmann's default object type keeps them.
    EXPECT_EQ (body.dump(), request.body.toStdString()) << "compact, keys in ascending order";
    EXPECT_EQ (body["event_name"], "v3_probe");
    ASSERT_EQ (body.size(), 2u);

    const auto& event = body["event_json"];
    std::vector<std::string> keys;

    for (const auto& item : event.items())
        keys.push_back (item.key());

    // The items come out in key order, so one comparison with a sorted list catches both a missing
    // and an additional key.
    EXPECT_EQ (keys, (std::vector<std::string> { "cpu_model", "host_app", "operating_system", "product_identifier",
                                                "product_version", "region", "user_identifier", "wrapper_type" }));
    EXPECT_EQ (event["product_identifier"], "vrex");
    EXPECT_EQ (event["product_version"], "2.5.1");
    EXPECT_EQ (event["user_identifier"], "unauthenticated_user_" + getMachineIdentifier().toStdString());
    EXPECT_EQ (event["host_app"], "Unknown - " + juce::File::getSpecialLocation (juce::File::hostApplicationPath)
                                                     .getFileNameWithoutExtension().toStdString());
    EXPECT_EQ (event["wrapper_type"], "") << "no processor, so no plug-in format";
    EXPECT_EQ (event["region"].get<std::string>().size() >= 2, true);
}

TEST (ZRKAnalyticsManager, AddedKeysReplaceTheCallersAndOtherKeysStay)
{
    AnalyticsServices services;
    services.analytics->postEvent ("v3_onboarding_exited", { { "region", "XX" }, { "exit_step", 3 }, { "exit_step_name", "Tabs" } });

    const auto event = services.waitForEvents (1)[0]["event_json"];
    EXPECT_NE (event["region"], "XX");
    EXPECT_EQ (event["exit_step"], 3);
    EXPECT_EQ (event["exit_step_name"], "Tabs");
    // Three keys were passed in and "region" coincides with an added one, so the total is 8 + 2 =
    // 10.
    EXPECT_EQ (event.size(), 10u);
}

TEST (ZRKAnalyticsManager, WithoutAnyDeviceIdTheUserIsTheDigestOfEmptyInput)
{
    // Declared ahead of the services so that the system id is already hidden when they are built
    // and stays hidden until they are destroyed.
    const NoSystemMachineId noSystemId;
    AnalyticsServices services;

    // The settings keep a random id for such a machine; without the file there is nothing at all.
    services.settings.getSettingsFile().deleteFile();
    services.analytics->postEvent ("v3_probe", {});

    // With no id to tell machines apart the digits after the prefix are constant, so two machines
    // in this state report the same user.
    EXPECT_EQ (services.waitForEvents (1)[0]["event_json"]["user_identifier"], "unauthenticated_user_e3b0c44298fc");
}

TEST (ZRKAnalyticsManager, TheEventsOriginFollowsTheStagingSettingWhenTheEventIsMade)
{
    struct Services : public vrex::test::FakeProcessorInterface
    {
        ZRKGlobalInfoInterface* getGlobalInfo() override { return &settings; }
        ZRKGlobalInfo settings { this };
    } services;

    // The URL is fixed when the request object is built. The setting changes between the two
    // constructions, and the first request still carries the earlier origin when it is compared
    // afterwards.
    const ZRKEventRequest production (&services, "v3_probe", nlohmann::json::object());
    services.settings.setProperty (ZRKGlobalInfo::pointToStagingId, true);
    const ZRKEventRequest staging (&services, "v3_probe", nlohmann::json::object());

    EXPECT_EQ (production.url, ZRKServiceOrigins::getEventsOrigin (false) + "/api/v2/events");
    EXPECT_EQ (staging.url, ZRKServiceOrigins::getEventsOrigin (true) + "/api/v2/events");
    EXPECT_NE (production.url, staging.url);
    EXPECT_EQ (production.getPoolType(), ZRKThreadPoolType::pool2);
    EXPECT_FALSE (production.affectsConnectionState);
}

TEST (ZRKAnalyticsManager, TheFirstReportOfANewSessionStartsTheFunnelWithAnEmptySummaryAndClearsTheFlag)
{
    AnalyticsServices services;
    services.analytics->countEdit (ZRKEditKind::ModulationCreated);

    const auto funnel = services.analytics->getRunningFunnel();
    ASSERT_NE (funnel, nullptr);
    EXPECT_FALSE (services.isNewSession());
    EXPECT_EQ (funnel->getActivity().modulationsCreated, 1) << "the report counts after the start";

    const auto body = services.waitForEvents (1)[0];
    EXPECT_EQ (body["event_name"], "v3_session_start");
    const auto& summary = body["event_json"];

    // modulation_created_count is 0 here although the funnel already counts 1, because the start
    // summary is taken before the report that triggered it is counted.
    for (const auto* key : { "parameter_edit_count", "macro_edit_count", "modulation_created_count", "depth_modulation_created_count",
                             "searches_triggered", "presets_saved", "presets_loaded" })
        EXPECT_EQ (summary[key], 0) << key;

    for (const auto* key : { "ui_open_duration_sec", "ui_closed_duration_sec", "audio_generated_previewing", "audio_generated_ui_open",
                             "audio_generated_ui_closed", "creation_success_score", "edits_intensity_score", "macro_score",
                             "browsing_score", "elapsed_time_seconds", "ui_open_ratio" })
        EXPECT_EQ (summary[key], 0.0) << key;

    EXPECT_EQ (summary["entry_point"], "ProductOpened");
    EXPECT_EQ (summary["exit_point"], "Uninitialized");
    EXPECT_EQ (summary["plugin_destroyed"], false);
    EXPECT_EQ (summary["successful_session"], false);
    EXPECT_EQ (summary["session_type"], "abandoned");
    EXPECT_EQ (summary["last_view_opened"], "");
    EXPECT_EQ (summary["last_panel_opened"], "");
    EXPECT_EQ (summary["funnel_id"], funnel->getFunnelId().toStdString());
    // 32 hex digits stand for 128 bits, written in lower case and without dashes.
    EXPECT_EQ (funnel->getFunnelId().length(), 32);
    EXPECT_TRUE (funnel->getFunnelId().containsOnly ("0123456789abcdef"));
    // The summary brings 26 keys and postEvent adds its eight. The sum holds only while no summary
    // key shares a name with an added one, since the added value would replace it.
    EXPECT_EQ (summary.size(), 26u + 8u);
}

TEST (ZRKAnalyticsManager, ReportsOfASessionThatIsNotNewAreDropped)
{
    AnalyticsServices services;
    services.session.clearNewSessionFlag();

    services.analytics->countEdit (ZRKEditKind::ParameterEdit);
    services.analytics->reportUsageAction (ZRKUsageAction::PresetLoaded);
    services.analytics->reportAudioGenerated (1.0f);
    services.analytics->collectAudioReports();

    EXPECT_EQ (services.analytics->getRunningFunnel(), nullptr);
    // An event still on its way would not show at the server yet, so the in-flight count is
    // checked as well as the received requests.
    EXPECT_EQ (services.analytics->getNumEventsInFlight(), 0);
    EXPECT_TRUE (services.server.getRequestsTo (eventsPath).empty());
}

TEST (ZRKAnalyticsManager, UsageActionsAndEditsCountOnlyTheirKinds)
{
    AnalyticsServices services;

    // The sub-preset actions and the values 0 and 99 must not touch the counters: two saves and
    // one load are expected although a sub-preset save and load are in the list.
    for (const int action : std::initializer_list<int> { ZRKUsageAction::SearchTriggered, ZRKUsageAction::PresetSaved, ZRKUsageAction::PresetSaved,
                               ZRKUsageAction::PresetLoaded, ZRKUsageAction::SubPresetSaved, ZRKUsageAction::SubPresetLoaded, 0, 99 })
        services.analytics->reportUsageAction (action);

    // The values -1 and 4 match none of the four counters, so the five other entries give 1, 2, 1
    // and 1.
    for (const int kind : std::initializer_list<int> { ZRKEditKind::ParameterEdit, ZRKEditKind::MacroEdit, ZRKEditKind::MacroEdit,
                             ZRKEditKind::ModulationCreated, ZRKEditKind::DepthModulationCreated, -1, 4 })
        services.analytics->countEdit (kind);

    const auto activity = services.analytics->getRunningFunnel()->getActivity();
    EXPECT_EQ (activity.searches, 1);
    EXPECT_EQ (activity.presetsSaved, 2);
    EXPECT_EQ (activity.presetsLoaded, 1);
    EXPECT_EQ (activity.parameterEdits, 1);
    EXPECT_EQ (activity.macroEdits, 2);
    EXPECT_EQ (activity.modulationsCreated, 1);
    EXPECT_EQ (activity.depthModulationsCreated, 1);
}

TEST (ZRKAnalyticsManager, ViewEventsSetOnlyTheirContextKeyAndAlwaysMarkActivity)
{
    struct Case
    {
        const char* eventName;
        nlohmann::json data;
        nlohmann::json lastPanel, lastView;
    };

    // The event name has to match in full: one letter fewer or a longer name leaves both context
    // keys as they were. A matching event whose data has no "name" sets its key to null instead of
    // keeping the old value.
    const Case cases[] {
        { "panel_opened", { { "name", "Mod Matrix" } }, "Mod Matrix", "" },
        { "view_opened", { { "name", "Engine" } }, "", "Engine" },
        { "panel_opened", { { "other", 1 } }, nullptr, "" },
        { "panel_opened_twice", { { "name", "Mod Matrix" } }, "", "" },
        { "panel_opene", { { "name", "Mod Matrix" } }, "", "" },
        { "", { { "name", "Mod Matrix" } }, "", "" },
    };

    for (const auto& testCase : cases)
    {
        AnalyticsServices services;
        services.clock.now = startOfTest;
        services.analytics->trackViewEvent (testCase.eventName, testCase.data);

        // The context is read through a const reference, and nlohmann's const operator[] does not
        // create a missing key, so both keys must exist from the start.
        const auto& context = services.analytics->getEventContext();
        EXPECT_EQ (context["last_panel_opened"], testCase.lastPanel) << testCase.eventName;
        EXPECT_EQ (context["last_view_opened"], testCase.lastView) << testCase.eventName;
        EXPECT_NE (services.analytics->getRunningFunnel(), nullptr) << testCase.eventName << ": marks activity";
    }
}

TEST (ZRKAnalyticsManager, AudibleSecondsFromTheAudioThreadReachTheFunnelOnlyThroughTheCollection)
{
    AnalyticsServices services;

    std::thread audioThread ([&]
    {
        // Zero, the negative value and NaN have to be ignored, leaving 0.25 + 0.25 + 0.5 = 1.0.
        // Adding -1 would cancel the total to 0, and a single NaN would turn it into NaN for good.
        for (const auto seconds : { 0.25f, 0.25f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f })
            services.analytics->reportAudioGenerated (seconds);
    });
    // Joining first means the checks see every report made, so a missing funnel cannot be
    // explained by a thread that has not run yet.
    audioThread.join();

    EXPECT_EQ (services.analytics->getRunningFunnel(), nullptr) << "nothing starts on the audio thread";
    EXPECT_TRUE (services.isNewSession());

    services.analytics->collectAudioReports();
    const auto funnel = services.analytics->getRunningFunnel();
    ASSERT_NE (funnel, nullptr);
    EXPECT_FLOAT_EQ (funnel->getActivity().audioClosedSeconds, 1.0f) << "no editor: the closed-window total";
    EXPECT_EQ (funnel->getActivity().audioOpenSeconds, 0.0f);
    EXPECT_EQ (services.waitForEvents (1)[0]["event_json"]["audio_generated_ui_closed"], 0.0) << "the start summary precedes the report";

    // The first collection has emptied the deposit, so a second one finds nothing to add;
    // otherwise the total would become 2.0.
    services.analytics->collectAudioReports();
    EXPECT_FLOAT_EQ (funnel->getActivity().audioClosedSeconds, 1.0f) << "collected once";
}

TEST (ZRKAnalyticsManager, TheMessageTimerCollectsAudibleSeconds)
{
    AnalyticsServices services;
    services.analytics->reportAudioGenerated (0.5f);

    // Nothing here calls the collection directly, so only the manager's own timer can start the
    // funnel. Four intervals leave room for a late tick.
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return services.analytics->getRunningFunnel() != nullptr; },
                                                ZRKAnalyticsManager::audioCollectionIntervalMs * 4));
}

TEST (ZRKAnalyticsManager, MoreThanTwoMinutesIdleWithTheEditorClosedEndsTheSessionByEngagementTimeout)
{
    AnalyticsServices services;
    services.analytics->countEdit (ZRKEditKind::ParameterEdit);
    const auto funnel = services.analytics->getRunningFunnel();
    ASSERT_NE (funnel, nullptr);
    auto& timer = static_cast<juce::Timer&> (*funnel);
    ASSERT_TRUE (timer.isTimerRunning());

    // An early tick books the first second. With no editor it must not appear in the open time.
    services.clock.now = startOfTest + 1000;
    timer.timerCallback();
    EXPECT_FLOAT_EQ (funnel->getActivity().editorOpenSeconds, 0.0f);

    services.clock.now = startOfTest + ZRKNewSessionFunnel::editorClosedTimeOutMs;
    timer.timerCallback();
    // A session end travels through the message loop, so the loop is run for a moment to give a
    // premature end the chance to show up.
    vrex::test::pumpMessagesFor (50);
    EXPECT_TRUE (timer.isTimerRunning()) << "exactly 120000 ms idle is not yet too long";
    EXPECT_EQ (services.analytics->getRunningFunnel(), funnel);

    services.clock.now += 1;
    timer.timerCallback();
    EXPECT_FALSE (timer.isTimerRunning()) << "the timer stops at once";
    EXPECT_EQ (services.analytics->getRunningFunnel(), funnel) << "the end follows from the message loop";

    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return services.analytics->getRunningFunnel() == nullptr; }));
    // The two events awaited are the start and the end; the filter leaves the end.
    const auto ends = AnalyticsServices::named (services.waitForEvents (2), "v3_session_end");
    ASSERT_EQ (ends.size(), 1u);

    const auto& summary = ends[0]["event_json"];
    EXPECT_EQ (summary["exit_point"], "EngagementTimeout");
    EXPECT_EQ (summary["plugin_destroyed"], false);
    EXPECT_EQ (summary["parameter_edit_count"], 1);
    // The three ticks at 1000, 120000 and 120001 ms book 1 + 119 + 0.001 s, so neither a gap nor a
    // double count between ticks goes unnoticed.
    EXPECT_NEAR (summary["ui_closed_duration_sec"].get<double>(), 120.001, 1.0e-3);
    EXPECT_NEAR (summary["elapsed_time_seconds"].get<double>(), 120.001, 1.0e-3);

    // The session has been used: a later report starts nothing, since it is no longer new.
    services.analytics->countEdit (ZRKEditKind::ParameterEdit);
    EXPECT_EQ (services.analytics->getRunningFunnel(), nullptr);
}

TEST (ZRKAnalyticsManager, ActivityMovesTheIdleLimit)
{
    AnalyticsServices services;
    services.analytics->countEdit (ZRKEditKind::ParameterEdit);
    const auto funnel = services.analytics->getRunningFunnel();
    auto& timer = static_cast<juce::Timer&> (*funnel);

    services.clock.now = startOfTest + 100000;
    services.analytics->reportUsageAction (ZRKUsageAction::PresetSaved);
    // 200000 ms after the start the limit of 120000 ms would be exceeded, but the action at 100000
    // ms restarted the idle time, so only 100000 ms count.
    services.clock.now = startOfTest + 200000;
    timer.timerCallback();

    EXPECT_TRUE (timer.isTimerRunning());
}

TEST (ZRKAnalyticsManager, AnEndedFunnelSendsItsEndOnceAndTheManagerGoesQuietly)
{
    AnalyticsServices services;
    services.analytics->countEdit (ZRKEditKind::ParameterEdit);

    services.analytics->endSessionFunnel (ZRKFunnelExitPoint::ProductExit);
    // The first call has already removed the running funnel, so this one finds nothing to end and
    // must not post a second end event.
    services.analytics->endSessionFunnel (ZRKFunnelExitPoint::ProductExit);
    EXPECT_EQ (services.analytics->getRunningFunnel(), nullptr);

    const auto ends = AnalyticsServices::named (services.waitForEvents (2), "v3_session_end");
    ASSERT_EQ (ends.size(), 1u);
    EXPECT_EQ (ends[0]["event_json"]["exit_point"], "ProductExit");
    // Ending by ProductExit marks the plug-in as destroyed, whereas the engagement timeout reports
    // false.
    EXPECT_EQ (ends[0]["event_json"]["plugin_destroyed"], true);

    // A manager deleted with a running funnel drops it without a word.
    services.session.getTree().setProperty (ZRKSessionState::isNewSessionId, true, nullptr);
    services.analytics->countEdit (ZRKEditKind::ParameterEdit);
    // The flag was set again by hand because the first funnel had cleared it. The third request is
    // therefore the second funnel's start event, and it has to arrive before the manager is
    // deleted so that the final count is reliable.
    ASSERT_TRUE (services.server.waitForRequestsTo (eventsPath, 3));
    services.analytics.reset();
    // Leaves time for an unwanted end event to arrive before the requests are counted.
    vrex::test::pumpMessagesFor (100);
    EXPECT_EQ (services.server.getRequestsTo (eventsPath).size(), 3u);
}

TEST (ZRKAnalyticsManager, OnlyAHostStateOfAnOlderReleaseClearsTheNewSessionFlag)
{
    struct Case
    {
        bool fromHost;
        const char* version;
        bool staysNew;
    };

    // Versions are compared number by number: 2.10.0 is newer than the current 2.5.1 because 10
    // exceeds 5, although it would sort first as text. Text that is no version does not count as
    // older, and an old version that does not come from the host changes nothing.
    const Case cases[] {
        { true, "2.4.9", false },
        { true, "0.0.0", false },
        { true, "2.5.1", true },
        { true, "2.10.0", true },
        { true, "garbage", true },
        { false, "2.4.9", true },
    };

    for (const auto& testCase : cases)
    {
        AnalyticsServices services;
        // The flag is read straight after this call without running the message loop, so the
        // manager has to react while the message is being posted.
        services.bus.postMessage ("PERFORM_PRESET_LOAD_STATE_VALIDATIONS", testCase.fromHost, testCase.version);
        EXPECT_EQ (services.isNewSession(), testCase.staysNew) << testCase.version << " from host " << testCase.fromHost;
    }
}

TEST (ZRKAnalyticsManager, TheLogHearsAnEventsNameAndOutcomeButNeverItsBody)
{
    vrex::test::LoopbackHttpServer server;
    // The answers are given out in order, so the failing event must be sent first and be finished
    // before the passing one goes out.
    server.script (eventsPath, { Answer::text (500, "down"), Answer::json ("{}") });
    // In place before the processor is built, so the redirection already holds for whatever the
    // instance sends from its construction on.
    const vrex::test::ScopedServiceOrigin origin (server.getOrigin());

    // A whole instance, for its session log; its own start-up requests finish first.
    VrexAudioProcessor processor;
    auto& pools = dynamic_cast<ZRKThreadPoolManager&> (*processor.getThreadPoolManager());
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! pools.isReaperRunning(); }, 5000));
    auto& logger = *processor.getLogger();
    // The success line is written at debug level, so the threshold has to be below that for the
    // line to appear at all.
    logger.setLevel (ZRKLogger::trace);
    auto& analytics = dynamic_cast<ZRKAnalyticsManager&> (*processor.getAnalyticsManager());

    const vrex::test::LogFileTail log;
    int eventsSent = 0;

    for (const auto* name : { "v3_failing", "v3_passing" })
    {
        analytics.postEvent (name, { { "marker", "private-body-text" } });
        ASSERT_TRUE (server.waitForRequestsTo (eventsPath, ++eventsSent));
        // Arrival at the server says nothing about the outcome. Waiting until nothing is in flight
        // lets the answer be handled and logged, and keeps the two events from overlapping.
        ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return analytics.getNumEventsInFlight() == 0; }));
    }

    int failureLines = 0, successLines = 0;

    for (const auto& line : log.linesOf (logger.getInstanceTag()))
    {
        const juce::String text (line);
        // The start and the end of the line are matched separately, which leaves open what stands
        // between the request's label and the message. The conditional binds more loosely than &&,
        // so a line adds 1 only if both ends match.
        failureLines += text.startsWith ("[ERROR] [Event Request") && text.endsWith ("event post failure: name=v3_failing") ? 1 : 0;
        successLines += text.startsWith ("[DEBUG] [Event Request") && text.endsWith ("event post success: name=v3_passing") ? 1 : 0;
    }

    EXPECT_EQ (failureLines, 1);
    EXPECT_EQ (successLines, 1);
    EXPECT_TRUE (juce::String (log.text()).contains ("BEGIN REQUEST FAILURE")) << "the request's own failure report is still there";
    // The whole log is searched here and not just this instance's tagged lines, so the separate
    // failure report is covered too. The marker was sent with both events, so a leak on either the
    // failing or the passing path would be found.
    EXPECT_FALSE (juce::String (log.text()).contains ("private-body-text")) << log.text();
    // This key is added to the body by postEvent itself, so its absence shows that the added
    // fields stay out of the log as well as the caller's.
    EXPECT_FALSE (juce::String (log.text()).contains ("cpu_model"));
}
