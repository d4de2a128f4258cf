/*
 * Builds and destroys whole VrexAudioProcessor instances and checks the services they own from
 * outside, through getters, the log file and a loopback server. Where a test replaces something
 * process-wide, such as the lifecycle observer, file access, a folder or the service origin, it
 * does so before the constructor runs, because the constructor already uses it. Several results
 * arrive later on the message thread or a pool, so those tests pump messages or wait for a request
 * before they judge. The deletion tests measure time against the thread pool manager's own stop
 * wait.
 */
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZRKFileAccess.h"
#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessingSettings.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKThreadPoolJobLambda.h"
#include "core/ZRKThreadPoolManager.h"
#include "plugin/VrexAudioProcessor.h"
#include "presets/ZRKDiskPresetViewDataProvider.h"
#include "presets/ZRKPresetTagCache.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKAnalyticsManager.h"
#include "services/ZRKEditKind.h"
#include "services/ZRKIssueBase.h"
#include "services/ZRKNewSessionFunnel.h"
#include "services/ZRKRequestManagerInterface.h"
#include "support/LogFixtures.h"
#include "support/LoopbackHttpServer.h"
#include "support/MessagePump.h"
#include "support/RequestFixtures.h"

namespace
{
    /** Records every service created and deleted while it lives. */
    struct LifecycleRecorder
    {
        // The lambda keeps this, so the recorder has to stay at its address while it is installed.
        // The conditional yields one of the two member vectors itself, not a copy, so the name is
        // appended to the real list.
        LifecycleRecorder()
        {
            ZRKLifecycleTrace::setObserver ([this] (const char* name, bool created)
                                            { (created ? createdInOrder : deletedInOrder).emplace_back (name); });
        }

        // Installs an empty observer, since a processor built by a later test in the same process
        // would otherwise write into vectors that no longer exist.
        ~LifecycleRecorder() { ZRKLifecycleTrace::setObserver ({}); }

        std::vector<std::string> createdInOrder, deletedInOrder;
    };
}

TEST (ZRKProcessorManagers, BuildsServicesInDependencyOrderAndDeletesThemInReverseDeclarationOrder)
{
    LifecycleRecorder recorder;
    // Creation and deletion both finish within this statement, while the recorder still listens,
    // so both lists are complete before they are compared.
    std::make_unique<VrexAudioProcessor>().reset();

    const std::vector<std::string> expectedCreation {
        "ZRKProcessingSettings", "ZRKGlobalInfo", "ZRKSessionState", "ZRKActionableIssueManager",
        "ZRKLogger", "ZRKThreadPoolManager", "ZRKMessageManager", "ZRKRequestManager",
        "ZRKAudioGraphManager", "ZRKParameterManager", "ZRKPresetManager", "ZRKModulationManager",
        "ZRKAnalyticsManager",
    };
    // Holds the same thirteen names as the creation list but is not its mirror image: members die
    // in reverse order of declaration, whatever order they were filled in. The thread pool manager
    // is created sixth yet goes first, so its jobs end while the other services still exist, and
    // the global info, created second, goes last. Moving a member's declaration changes this list.
    const std::vector<std::string> expectedDeletion {
        "ZRKThreadPoolManager", "ZRKAnalyticsManager", "ZRKRequestManager", "ZRKSessionState",
        "ZRKModulationManager", "ZRKParameterManager", "ZRKActionableIssueManager", "ZRKAudioGraphManager",
        "ZRKPresetManager", "ZRKLogger", "ZRKProcessingSettings", "ZRKMessageManager", "ZRKGlobalInfo",
    };

    EXPECT_EQ (recorder.createdInOrder, expectedCreation);
    EXPECT_EQ (recorder.deletedInOrder, expectedDeletion);
}

TEST (ZRKProcessorManagers, HandsOutEveryServiceThroughTheProcessorInterface)
{
    VrexAudioProcessor processor;
    // The getters are called through the interface reference, which is how code that knows only
    // ZRKProcessorInterface reaches the services.
    ZRKProcessorInterface& services = processor;

    EXPECT_EQ (services.getProcessor(), &processor);
    EXPECT_NE (services.getProcessingSettings(), nullptr);
    EXPECT_NE (services.getIssueManager(), nullptr);
    EXPECT_NE (services.getGraphManager(), nullptr);
    EXPECT_NE (services.getGlobalInfo(), nullptr);
    EXPECT_NE (services.getMessageManager(), nullptr);
    EXPECT_NE (services.getModulationManager(), nullptr);
    EXPECT_NE (services.getParameterManager(), nullptr);
    EXPECT_NE (services.getPresetManager(), nullptr);
    EXPECT_NE (services.getRequestManager(), nullptr);
    EXPECT_NE (services.getAnalyticsManager(), nullptr);
    EXPECT_NE (services.getSessionState(), nullptr);
    EXPECT_NE (services.getThreadPoolManager(), nullptr);
    EXPECT_NE (services.getAudioFormatManager(), nullptr);
    EXPECT_NE (services.getLogger(), nullptr);
}

TEST (ZRKProcessorManagers, FillsTheDefaultsOfSettingsAndSession)
{
    VrexAudioProcessor processor;

    const auto settings = processor.getProcessingSettings()->getTree();
    EXPECT_EQ (settings.getType().toString(), "Global_Properties");
    // The type is checked on its own because a missing property also converts to 0 and would pass
    // the comparison that follows.
    EXPECT_TRUE (settings["OversamplingFactor"].isInt());
    EXPECT_EQ (static_cast<int> (settings["OversamplingFactor"]), 0);
    EXPECT_EQ (static_cast<int> (settings["InternalBlockSize"]), 5);

    auto* global = processor.getGlobalInfo();
    EXPECT_EQ (global->getTree().getType().toString(), "GLOBAL_INFO");
    // The second argument is the fallback, chosen to differ from the expected value so that a
    // property that was never filled in fails. Here an empty value would read as false, while
    // CRASH_LOG and ENABLE_OPEN_GL below expect false and fall back to true.
    EXPECT_TRUE (static_cast<bool> (global->getProperty ("TOOLTIP_STATE", {})));
    EXPECT_EQ (static_cast<int> (global->getProperty ("FRAME_RATE_INDEX", {})), 2);
    EXPECT_FALSE (static_cast<bool> (global->getProperty ("CRASH_LOG", true)));
    EXPECT_FALSE (static_cast<bool> (global->getProperty ("ENABLE_OPEN_GL", true)));

    const auto session = processor.getSessionState()->getTree();
    EXPECT_EQ (session.getType().toString(), "SessionInfo");
    EXPECT_EQ (static_cast<double> (session["GLOBAL_BPM_SCALAR"]), 1.0);
    EXPECT_EQ (static_cast<int> (session["BROWSER_SORT_TYPE"]), 2);
    EXPECT_TRUE (static_cast<bool> (session["IS_NEW_SESSION"]));
    EXPECT_TRUE (session["SESSION_ID"].toString().isNotEmpty());

    // Both instances are alive at once, so this shows that the identifier belongs to an instance
    // and not to the process.
    VrexAudioProcessor other;
    EXPECT_NE (other.getSessionState()->getTree()["SESSION_ID"], session["SESSION_ID"]);
}

TEST (ZRKProcessorManagers, RegistersTheStandardAudioFormatsWithWavAsDefault)
{
    VrexAudioProcessor processor;
    auto* formats = processor.getAudioFormatManager();

    const juce::StringArray expected { "WAV file", "AIFF file", "FLAC file", "Ogg-Vorbis file", "MP3 file",
                                     "Halvorn Audio Wav", "Halvorn Audio Mp3" };
    // Stops the test on a count mismatch, because the loop dereferences a format for every
    // expected name. The order counts too: index 0 has to be the WAV format and the two Halvorn
    // formats follow the five standard ones.
    ASSERT_EQ (formats->getNumKnownFormats(), expected.size());

    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (formats->getKnownFormat (i)->getFormatName(), expected[i]);

    EXPECT_EQ (formats->getDefaultFormat()->getFormatName(), "WAV file");
}

TEST (ZRKProcessorManagers, AnUnreadableProductFolderIsLoggedBeforeAnyLoggerAndThePluginStillLoads)
{
    struct UnreadableProductFolder : public ZRKFileAccess
    {
        // Compares exact paths, so only the product folder itself is refused and entries inside it
        // stay readable.
        bool canRead (const juce::File& entry) override { return entry != ZRKPaths::getProductFolder(); }
        bool canWrite (const juce::File&) override { return true; }
    } access;

    const auto productPath = ZRKPaths::getProductFolder().getFullPathName().toStdString();
    // Opened before the processor is built, because the expected lines are written during
    // construction.
    const vrex::test::LogFileTail tail;

    ZRKPaths::setFileAccessForTesting (&access);
    auto processor = std::make_unique<VrexAudioProcessor>();
    // Restored straight after construction and ahead of the assertions, since the installed
    // pointer refers to a local object and an ASSERT may leave the function early.
    ZRKPaths::setFileAccessForTesting (nullptr);

    const std::vector<std::string> expected {
        "[ERROR] Missing read access: " + productPath,
        "[ERROR] App support folder is not accessible: " + productPath,
    };
    // The global settings then report each save they cannot make; these two lines come first.
    const auto lines = tail.linesOf ({});
    // Guards the range below, which takes the first two lines without looking at the size again.
    ASSERT_GE (lines.size(), expected.size());
    EXPECT_EQ (std::vector<std::string> (lines.begin(), lines.begin() + 2), expected);
    EXPECT_NE (processor->getLogger(), nullptr);
}

TEST (ZRKProcessorManagers, AMissingSupportFolderQueuesItsIssueOnce)
{
    // The application-data folder sits below a file, so the maker's folder can never be made.
    const juce::TemporaryFile blocker;
    // TemporaryFile only picks a name, so the file has to be created to block the path. With a
    // plain file in the parent's place, no directory can be made under it.
    ASSERT_TRUE (blocker.getFile().create());
    const auto previous = ZRKPaths::getApplicationDataFolder();
    ZRKPaths::setApplicationDataFolderForTesting (blocker.getFile().getChildFile ("data"));

    {
        VrexAudioProcessor processor;
        auto* issues = processor.getIssueManager();
        // Asserts exactly one issue, so a second report of the same missing folder during
        // construction would fail, and the selected issue can be dereferenced below.
        ASSERT_EQ (issues->getNumIssues(), 1);
        EXPECT_EQ (issues->getSelectedIssue()->getTitle(), "Missing support directory");
        EXPECT_TRUE (issues->hasUrgentIssue());
    }

    ZRKPaths::setApplicationDataFolderForTesting (previous);
    // A fresh processor with the folder restored has no issue, which ties the issue to the missing
    // folder and not to state left by the earlier instance.
    VrexAudioProcessor withFolder;
    EXPECT_FALSE (withFolder.getIssueManager()->hasIssues());
}

TEST (ZRKProcessorManagers, AnOfflineHealthPingLosesTheConnectionWithoutANotice)
{
    // Declared before the processor so that it is in force when the constructor starts the health
    // ping and is withdrawn only after the processor has gone.
    const vrex::test::ScopedServiceOrigin origin (vrex::test::makeRefusingOrigin());
    VrexAudioProcessor processor;
    auto& requests = *processor.getRequestManager();

    // The outcome is delivered through the message loop, so the test has to pump it. Waiting for a
    // known state keeps a ping that is still under way from passing for a lost connection.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return requests.isConnectionStateKnown(); }, 5000));
    EXPECT_FALSE (requests.isConnected());
    EXPECT_FALSE (processor.getIssueManager()->hasIssues());
}

TEST (ZRKProcessorManagers, DeletingWhileTheServerStallsReturnsWellWithinTheStopWait)
{
    vrex::test::LoopbackHttpServer server;
    server.script ("/api/v1/health", { vrex::test::LoopbackHttpServer::Answer::stalled() });
    const vrex::test::ScopedServiceOrigin origin (server.getOrigin());

    auto processor = std::make_unique<VrexAudioProcessor>();
    // Waits until the ping has reached the server, so that the deletion meets a request that is
    // really in flight and not one that has yet to start.
    ASSERT_TRUE (server.waitForRequestsTo ("/api/v1/health", 1));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    processor.reset();
    // Half the stop wait is the limit: a deletion that sat out the whole wait for the stalled job
    // would take at least twice as long as allowed.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, ZRKThreadPoolManager::removeAllJobsTimeOutMs / 2);
}

TEST (ZRKProcessorManagers, DeletingWhileATagScanOfALargeLibraryRunsStopsTheScanWithinOneFile)
{
    // A library whose full scan takes a while: many presets of a realistic size.
    constexpr int managersTestPresetCount = 4000;
    juce::String body;

    // Sixty nodes give each preset a body to get through, so that reading one file costs a
    // noticeable amount of time.
    for (int i = 0; i < 60; ++i)
        body << "<Node id=\"" << i << "\" a=\"0.25\" b=\"0.5\" c=\"Some text\" d=\"1\"/>";

    for (int i = 0; i < managersTestPresetCount; ++i)
    {
        // The remainder spreads the presets over twenty folders of 200 each; preset 45, for
        // example, lands in Pack 5.
        const auto file = ZRKPaths::getPresetsFolder().getChildFile ("Pack " + juce::String (i % 20) + "/Preset " + juce::String (i) + ".xml");
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText ("<Vrex><Meta UUID=\"u\" TAGS=\"BASS;LEAD\"/><App_State>" + body + "</App_State></Vrex>"));
    }

    // What the whole scan takes here, files cached: the yardstick for the stop.
    const auto scanStart = juce::Time::getMillisecondCounterHiRes();
    ZRKPresetTagCache yardstick (nullptr);
    ASSERT_TRUE (yardstick.ensureBuilt());
    // The count proves that the timed scan covered the whole library; a partial scan would make
    // the yardstick too short and the bound below meaningless.
    ASSERT_EQ (yardstick.getNumEntries(), managersTestPresetCount);
    const auto fullScanMs = juce::Time::getMillisecondCounterHiRes() - scanStart;

    const vrex::test::LogFileTail log;
    auto processor = std::make_unique<VrexAudioProcessor>();
    // Fetched now because the logger is deleted with the processor, while the log is searched
    // afterwards.
    const auto tag = processor->getLogger()->getInstanceTag();
    // The job captures this shared pointer by value, so the provider lives at least as long as the
    // job that uses it.
    auto provider = std::make_shared<ZRKDiskPresetViewDataProvider> (processor.get());
    std::atomic<bool> scanning { false };

    // The browser's tag job: it reads the tags of the library ahead.
    processor->getThreadPoolManager()->addJob (std::make_shared<ZRKThreadPoolJobLambda> ("Load Preset Tags", [provider, &scanning]
    {
        scanning = true;
        provider->readTagsAhead ({});
    }, ZRKThreadPoolType::pool2), {}, {});

    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return scanning.load(); }, 5000));
    // Lets the scan get going before it is interrupted. If a full scan takes 800 ms, this waits 80
    // ms and most of the library is still unread when the stop comes.
    juce::Thread::sleep (static_cast<int> (fullScanMs / 10));

    // Deleting the plug-in stops its pools first; that is where a scan that never looks up would hold the host.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Called directly so that stopping the pools can be timed apart from the rest of the deletion.
    // Both durations count from the same start, so deletionMs includes stopMs.
    dynamic_cast<ZRKThreadPoolManager&> (*processor->getThreadPoolManager()).shutDown();
    const auto stopMs = juce::Time::getMillisecondCounterHiRes() - start;
    processor.reset();
    const auto deletionMs = juce::Time::getMillisecondCounterHiRes() - start;

    // The bounds: the scan stops in a small part of a full scan, and the deletion well within the stop wait.
    EXPECT_LT (stopMs, juce::jmax (fullScanMs / 4, 20.0)) << "full scan " << fullScanMs << " ms";
    EXPECT_LT (deletionMs, ZRKThreadPoolManager::removeAllJobsTimeOutMs / 2);

    bool reported = false;

    // Searching backwards from position 0 can match only at the start, which makes rfind a prefix
    // test. The same line also has to name the job, so a stop that found no scan running does not
    // count.
    for (const auto& line : log.linesOf (tag))
        reported = reported || (line.rfind ("[INFO ] Thread pools stopped in ", 0) == 0 && juce::String (line).contains ("Load Preset Tags"));

    EXPECT_TRUE (reported);
}

TEST (ZRKProcessorManagers, DeletingThePluginSendsTheSessionEndWithProductExitOnceAndOnlyWhileASessionRuns)
{
    vrex::test::LoopbackHttpServer server;
    server.script ("/api/v2/events", { vrex::test::LoopbackHttpServer::Answer::json ("{}") });
    const vrex::test::ScopedServiceOrigin origin (server.getOrigin());

    // Asks the server afresh on every call, so a later count includes events that arrived in the
    // meantime.
    const auto countEvents = [&server] (const std::string& name)
    {
        int count = 0;

        for (const auto& request : server.getRequestsTo ("/api/v2/events"))
            count += nlohmann::json::parse (request.body.toStdString())["event_name"] == name ? 1 : 0;

        return count;
    };

    auto processor = std::make_unique<VrexAudioProcessor>();
    // This single edit is what starts the session; the untouched instance further down starts
    // none. It also accounts for the edit count of 1 expected in the end event.
    processor->getAnalyticsManager()->countEdit (ZRKEditKind::ParameterEdit);
    processor.reset();

    // Deletion waits for the end event to leave, so it has arrived by now.
    const auto requests = server.getRequestsTo ("/api/v2/events");
    // Without this the loop below would pass without checking anything if no end event had
    // arrived.
    ASSERT_EQ (countEvents ("v3_session_end"), 1);

    for (const auto& request : requests)
    {
        const auto body = nlohmann::json::parse (request.body.toStdString());

        if (body["event_name"] == "v3_session_end")
        {
            EXPECT_EQ (body["event_json"]["exit_point"], "ProductExit");
            EXPECT_EQ (body["event_json"]["plugin_destroyed"], true);
            EXPECT_EQ (body["event_json"]["parameter_edit_count"], 1);
        }
    }

    // An instance that never had a session sends nothing when it goes.
    std::make_unique<VrexAudioProcessor>().reset();
    // The absence of an event cannot be waited for, so a stray one gets 200 ms to arrive before
    // the totals are taken.
    vrex::test::pumpMessagesFor (200);
    // The totals cover both instances, so staying at one start and one end shows that the second
    // sent neither.
    EXPECT_EQ (countEvents ("v3_session_end"), 1);
    EXPECT_EQ (countEvents ("v3_session_start"), 1);
}

TEST (ZRKProcessorManagers, AGestureOnAnyHostParameterCountsOneParameterEdit)
{
    VrexAudioProcessor processor;
    // The running funnel is read from the concrete manager; the reference cast throws if the
    // processor holds another type.
    auto& analytics = dynamic_cast<ZRKAnalyticsManager&> (*processor.getAnalyticsManager());

    // No value is changed between begin and end, so it is the gesture that counts, and the pair
    // counts once: ten parameters would give ten edits, not twenty.
    for (auto* parameter : processor.getParameters())
    {
        parameter->beginChangeGesture();
        parameter->endChangeGesture();
    }

    const auto funnel = analytics.getRunningFunnel();
    ASSERT_NE (funnel, nullptr);
    EXPECT_EQ (funnel->getActivity().parameterEdits, processor.getParameters().size());
}
