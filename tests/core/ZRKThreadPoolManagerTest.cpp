#include <atomic>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKMessageManager.h"
#include "core/ZRKThreadPoolManager.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/FakeProcessorInterface.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"

using vrex::test::pumpMessagesFor;
using vrex::test::pumpMessagesUntil;

namespace
{
    /** A job that, once started, runs until the test releases it or the pool tells it to stop. */
    struct GatedJob : public ZRKThreadPoolJobBase
    {
        explicit GatedJob (ZRKThreadPoolType type = ZRKThreadPoolType::general)
            : ZRKThreadPoolJobBase ("Gated Job", type) {}

        JobStatus runJob() override
        {
            started = true;

            while (! released && ! shouldExit())
                juce::Thread::sleep (1);

            stoppedBySignal = shouldExit();
            finished = true;
            return jobHasFinished;
        }

        std::atomic<bool> started { false }, released { false }, finished { false }, stoppedBySignal { false };
    };

    /** Counts the deliveries of the names it subscribes to and when the first one came. */
    struct MessageCounter : public ZRKMessageListener
    {
        MessageCounter (ZRKProcessorInterface* processorInterface, juce::StringArray names)
            : ZRKMessageListener (processorInterface)
        {
            handler = [this] (const ZRKMessage* message)
            {
                if (count (message->name) == 0)
                    firstArrival[message->name] = juce::Time::getMillisecondCounterHiRes();

                ++counts[message->name];
            };

            for (const auto& name : names)
                subscribe (name);
        }

        int count (const juce::String& name) const
        {
            const auto found = counts.find (name);
            return found != counts.end() ? found->second : 0;
        }

        std::map<juce::String, int> counts;
        std::map<juce::String, double> firstArrival;
    };

    /** A thread-pool manager with a bus of its own. */
    struct PoolFixture
    {
        PoolFixture() { processor.messageManager = &bus; }

        vrex::test::FakeProcessorInterface processor;
        ZRKMessageManager bus { &processor };
        ZRKThreadPoolManager manager { &processor };
    };
}

TEST (ZRKThreadPoolManager, PoolsGetMinOfCoresAndEightThreadsWithAtLeastFourForPoolZero)
{
    const auto cores = juce::jmin (juce::SystemStats::getNumCpus(), 8);

    for (auto type : { ZRKThreadPoolType::general, ZRKThreadPoolType::pool1, ZRKThreadPoolType::pool5 })
    {
        SCOPED_TRACE (static_cast<int> (type));
        const auto expected = juce::jmax (type == ZRKThreadPoolType::general ? 4 : 1, cores);
        EXPECT_EQ (ZRKThreadPoolManager::getNumThreadsForPool (type), expected);

        PoolFixture fixture;
        EXPECT_EQ (fixture.manager.getNumPoolThreads (type), 0);
        EXPECT_FALSE (fixture.manager.isReaperRunning());

        auto job = std::make_shared<GatedJob> (type);
        fixture.manager.addJob (job, {}, {});
        EXPECT_EQ (fixture.manager.getNumPoolThreads (type), expected);
        EXPECT_TRUE (fixture.manager.isReaperRunning());
        job->released = true;
    }
}

TEST (ZRKThreadPoolManager, HeldJobsAreRecordedAtOnceAndStartInOrderOnlyWhenReleased)
{
    PoolFixture fixture;
    fixture.manager.holdJobs();
    auto first = std::make_shared<GatedJob>(), second = std::make_shared<GatedJob> (ZRKThreadPoolType::pool1);
    fixture.manager.addJob (first, {}, {});
    fixture.manager.addJob (second, {}, {});

    EXPECT_EQ (fixture.manager.getPendingJobs(), (std::vector<ZRKThreadPoolManagerInterface::JobPtr> { first, second }));
    pumpMessagesFor (50);
    EXPECT_FALSE (first->started);
    EXPECT_EQ (fixture.manager.getNumPoolThreads (ZRKThreadPoolType::general), 0) << "no thread runs before the release";
    EXPECT_FALSE (fixture.manager.isReaperRunning()) << "an unstarted job is not reaped as finished";

    fixture.manager.startHeldJobs();
    EXPECT_TRUE (pumpMessagesUntil ([&] { return first->started && second->started; }));

    auto later = std::make_shared<GatedJob>();
    fixture.manager.addJob (later, {}, {});
    EXPECT_TRUE (pumpMessagesUntil ([&] { return later->started.load(); })) << "after the release jobs start at once";

    for (auto* job : { first.get(), second.get(), later.get() })
        job->released = true;

    EXPECT_TRUE (pumpMessagesUntil ([&] { return fixture.manager.getPendingJobs().empty(); }));
}

TEST (ZRKThreadPoolManager, PostsTheStartAtOnceAndTheFinishOnceAtTheFirstTickAfterTheJobEnds)
{
    PoolFixture fixture;
    MessageCounter counter (&fixture.processor, { "JOB_STARTED", "JOB_FINISHED" });
    auto job = std::make_shared<GatedJob>();

    fixture.manager.addJob (job, "JOB_STARTED", "JOB_FINISHED");
    EXPECT_EQ (counter.count ("JOB_STARTED"), 1);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return job->started.load(); }));
    pumpMessagesFor (250);
    EXPECT_EQ (counter.count ("JOB_FINISHED"), 0); // still running: several ticks passed without a post
    EXPECT_TRUE (fixture.manager.contains (job));

    job->released = true;
    ASSERT_TRUE (pumpMessagesUntil ([&] { return job->finished.load(); }));
    const auto jobEnded = juce::Time::getMillisecondCounterHiRes();

    ASSERT_TRUE (pumpMessagesUntil ([&] { return counter.count ("JOB_FINISHED") > 0; }));
    const auto delay = counter.firstArrival["JOB_FINISHED"] - jobEnded;
    EXPECT_LE (delay, 1000.0); // one reaper period, with room for a loaded machine

    pumpMessagesFor (300);
    EXPECT_EQ (counter.count ("JOB_FINISHED"), 1);
    EXPECT_EQ (counter.count ("JOB_STARTED"), 1);

    // The idle pool is gone and the reaper stopped; a new job brings a fresh pool.
    EXPECT_EQ (fixture.manager.getNumPoolThreads (ZRKThreadPoolType::general), 0);
    EXPECT_FALSE (fixture.manager.isReaperRunning());

    auto next = std::make_shared<GatedJob>();
    next->released = true;
    fixture.manager.addJob (next, {}, {});
    EXPECT_GT (fixture.manager.getNumPoolThreads (ZRKThreadPoolType::general), 0);
}

TEST (ZRKThreadPoolManager, AFinishMessageComesFromAReaperTickOnTheMessageThread)
{
    // JUCE's timer thread may run a new timer's first tick early (it counts the time it had
    // already waited), so only the route is checked: nothing arrives until the message loop runs.
    PoolFixture fixture;
    MessageCounter counter (&fixture.processor, { "QUICK_FINISHED" });
    auto quick = std::make_shared<GatedJob>();
    quick->released = true;

    fixture.manager.addJob (quick, {}, "QUICK_FINISHED");
    juce::Thread::sleep (50); // the job itself is done by now
    EXPECT_EQ (counter.count ("QUICK_FINISHED"), 0);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return counter.count ("QUICK_FINISHED") > 0; }));
    EXPECT_EQ (counter.count ("QUICK_FINISHED"), 1);
}

TEST (ZRKThreadPoolManager, RemoveJobsStopsTheListedJobsOfOnePoolAndTheReaperStillPostsTheirFinish)
{
    PoolFixture fixture;
    MessageCounter counter (&fixture.processor, { "BLOCKER_FINISHED", "QUEUED_FINISHED" });
    const auto type = ZRKThreadPoolType::pool1;

    // A pool without a slot: nothing happens to the job.
    auto untouched = std::make_shared<GatedJob>();
    fixture.manager.removeJobs (type, { untouched }, 0);
    EXPECT_FALSE (untouched->started);

    std::vector<ZRKThreadPoolManagerInterface::JobPtr> blockers;

    for (int i = 0; i < ZRKThreadPoolManager::getNumThreadsForPool (type); ++i)
    {
        auto blocker = std::make_shared<GatedJob> (type);
        blockers.push_back (blocker);
        fixture.manager.addJob (blocker, {}, "BLOCKER_FINISHED");
    }

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return std::all_of (blockers.begin(), blockers.end(), [] (const auto& b)
                                                          { return static_cast<GatedJob&> (*b).started.load(); }); }));

    auto queued = std::make_shared<GatedJob> (type);
    fixture.manager.addJob (queued, {}, "QUEUED_FINISHED");
    fixture.manager.removeJobs (type, { queued, blockers.front() }, 2000);

    EXPECT_FALSE (fixture.manager.contains (queued));
    EXPECT_FALSE (fixture.manager.contains (blockers.front()));
    EXPECT_TRUE (static_cast<GatedJob&> (*blockers.front()).stoppedBySignal);

    if (blockers.size() > 1)
    {
        EXPECT_TRUE (fixture.manager.contains (blockers[1])); // not listed, so left running
    }

    for (auto& blocker : blockers)
        static_cast<GatedJob&> (*blocker).released = true;

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! fixture.manager.isReaperRunning(); }));
    EXPECT_FALSE (queued->started);
    EXPECT_EQ (counter.count ("QUEUED_FINISHED"), 1);
    EXPECT_EQ (counter.count ("BLOCKER_FINISHED"), static_cast<int> (blockers.size()));
}

TEST (ZRKThreadPoolManager, RemoveAllJobsStopsEveryJobAndPostsNoFinishMessages)
{
    PoolFixture fixture;
    MessageCounter counter (&fixture.processor, { "FINISHED" });
    const auto type = ZRKThreadPoolType::pool2;
    std::vector<std::shared_ptr<GatedJob>> jobs;

    for (int i = 0; i < ZRKThreadPoolManager::getNumThreadsForPool (type) + 2; ++i)
    {
        jobs.push_back (std::make_shared<GatedJob> (type));
        fixture.manager.addJob (jobs.back(), {}, "FINISHED");
    }

    ASSERT_TRUE (pumpMessagesUntil ([&] { return jobs.front()->started.load(); }));
    fixture.manager.removeAllJobs();

    for (auto& job : jobs)
    {
        EXPECT_FALSE (fixture.manager.contains (job));
        EXPECT_TRUE (job->finished == job->started); // every started job was told to stop and did
    }

    EXPECT_FALSE (jobs.back()->started);
    EXPECT_TRUE (fixture.manager.getPendingJobs().empty());

    pumpMessagesFor (300);
    EXPECT_EQ (counter.count ("FINISHED"), 0);
}

namespace
{
    /** A job that runs until told to stop, then still uses the instance's services before it returns. */
    struct ServiceUsingJob : public ZRKThreadPoolJobBase
    {
        ServiceUsingJob (ZRKProcessorInterface* processorInterface, std::atomic<int>& liveJobs, int windDownMs = 20)
            : ZRKThreadPoolJobBase ("Service Job", ZRKThreadPoolType::general),
              processor (processorInterface), live (liveJobs), windDownTime (windDownMs)
        {
            ++live;
        }

        ~ServiceUsingJob() override
        {
            // The manager kept a started job until its run was over; a job still waiting for a
            // thread (a busy machine, or a pool smaller than the job count) is removed unstarted.
            EXPECT_EQ (returned.load(), started.load());
            --live;
        }

        JobStatus runJob() override
        {
            started = true;

            while (! shouldExit())
                juce::Thread::sleep (1);

            juce::Thread::sleep (windDownTime);
            processor->getMessageManager()->postMessage ("JOB_STOPPED", processor->getGlobalInfo()->getProperty ("FRAME_RATE_INDEX", {}));
            returned = true;
            return jobHasFinished;
        }

        ZRKProcessorInterface* processor;
        std::atomic<int>& live;
        const int windDownTime;
        std::atomic<bool> started { false }, returned { false };
    };
}

TEST (ZRKThreadPoolManager, AnInstanceDeletedWhileJobsRunStopsThemBeforeItsServicesGo)
{
    std::atomic<int> liveJobs { 0 };

    {
        auto processor = std::make_unique<VrexAudioProcessor>();
        auto* pools = processor->getThreadPoolManager();

        for (int i = 0; i < 6; ++i)
            pools->addJob (std::make_shared<ServiceUsingJob> (processor.get(), liveJobs), "JOB_STARTED", "JOB_FINISHED");

        ASSERT_EQ (liveJobs.load(), 6);
        juce::Thread::sleep (20);
        processor.reset();
    }

    EXPECT_EQ (liveJobs.load(), 0);
    pumpMessagesFor (50); // the jobs' queued posts find the bus gone
}

TEST (ZRKThreadPoolManager, AJobStillRunningAfterTheStopWaitIsKeptWithTheServicesUntilItReturns)
{
    std::atomic<int> liveJobs { 0 };
    constexpr int beyondTheWaitMs = ZRKThreadPoolManager::removeAllJobsTimeOutMs + 500;

    auto processor = std::make_unique<VrexAudioProcessor>();
    processor->getThreadPoolManager()->addJob (std::make_shared<ServiceUsingJob> (processor.get(), liveJobs, beyondTheWaitMs), {}, {});
    juce::Thread::sleep (20);
    processor.reset();

    EXPECT_EQ (liveJobs.load(), 0);
    pumpMessagesFor (50);
}

TEST (ZRKThreadPoolManager, AJobTypeCountsAsActiveOnlyWhileOneOfItsJobsRuns)
{
    /** A job of a type of its own, to be told apart from the blockers. */
    struct WatchedJob : public GatedJob
    {
        using GatedJob::GatedJob;
    };

    PoolFixture fixture;
    const auto type = ZRKThreadPoolType::pool1;
    std::vector<std::shared_ptr<GatedJob>> blockers;

    for (int i = 0; i < ZRKThreadPoolManager::getNumThreadsForPool (type); ++i)
    {
        blockers.push_back (std::make_shared<GatedJob> (type));
        fixture.manager.addJob (blockers.back(), {}, {});
    }

    ASSERT_TRUE (pumpMessagesUntil ([&] { return std::all_of (blockers.begin(), blockers.end(), [] (const auto& b) { return b->started.load(); }); }));
    EXPECT_TRUE (fixture.manager.hasActiveJobOfType<GatedJob>());

    auto watched = std::make_shared<WatchedJob> (type);
    fixture.manager.addJob (watched, {}, {});
    EXPECT_FALSE (fixture.manager.hasActiveJobOfType<WatchedJob>()) << "a queued job does not count";

    blockers.front()->released = true;
    ASSERT_TRUE (pumpMessagesUntil ([&] { return watched->started.load(); }));
    EXPECT_TRUE (fixture.manager.hasActiveJobOfType<WatchedJob>());

    watched->released = true;

    for (auto& blocker : blockers)
        blocker->released = true;

    ASSERT_TRUE (pumpMessagesUntil ([&] { return watched->finished.load() && ! fixture.manager.contains (watched); }));
    EXPECT_FALSE (fixture.manager.hasActiveJobOfType<WatchedJob>());
}

namespace
{
    /** A pool manager whose records reach the shared log through a logger of its own. */
    struct LoggingPoolFixture : public vrex::test::FakeProcessorInterface
    {
        LoggingPoolFixture() { messageManager = &bus; }

        juce::AudioProcessor* getProcessor() override { return &host; } // the logger's banner names its wrapper
        ZRKLogger* getLogger() override { return &logger; }
        ZRKLogStream getLogStream() override { return ZRKLogStream (&logger); }

        /** The manager's records so far, without their headers: "[WARN ] Thread pool ...". */
        std::vector<std::string> poolRecords() const
        {
            std::vector<std::string> records;

            for (const auto& record : tail.linesOf (logger.getInstanceTag()))
                if (record.find ("] Thread pool") != std::string::npos)
                    records.push_back (record);

            return records;
        }

        const vrex::test::LogFileTail tail;
        juce::AudioProcessorGraph host;
        ZRKMessageManager bus { this };
        ZRKLogger logger { this };
        ZRKThreadPoolManager manager { this };
    };

    /** The number in the record that matches the pattern's one group; -1 when no record matches. */
    double numberInRecord (const std::vector<std::string>& records, const std::string& pattern)
    {
        const std::regex expression (pattern);

        for (const auto& record : records)
        {
            std::smatch match;

            if (std::regex_match (record, match, expression))
                return std::stod (match[1]);
        }

        return -1.0;
    }
}

TEST (ZRKThreadPoolManager, AShutDownLogsTheJobsItStoppedAndTheWaitItMade)
{
    LoggingPoolFixture fixture;
    auto first = std::make_shared<GatedJob>(), second = std::make_shared<GatedJob> (ZRKThreadPoolType::pool3);
    fixture.manager.addJob (first, {}, {});
    fixture.manager.addJob (second, {}, {});
    ASSERT_TRUE (pumpMessagesUntil ([&] { return first->started && second->started; }));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    fixture.manager.shutDown();
    const auto shutDownMs = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_TRUE (first->stoppedBySignal && second->stoppedBySignal);
    const auto records = fixture.poolRecords();
    ASSERT_EQ (records.size(), 1u);
    const auto loggedMs = numberInRecord (records, R"(\[INFO \] Thread pools stopped in (\d+) ms: Gated Job, Gated Job)");
    EXPECT_GE (loggedMs, 0.0) << records.front();
    EXPECT_LE (loggedMs, shutDownMs + 1.0);
}

namespace
{
    /** A job that runs for a set time whatever it is told, as one stuck in a call without a time limit would. */
    struct StubbornJob : public ZRKThreadPoolJobBase
    {
        StubbornJob (const juce::String& name, ZRKThreadPoolType type, int runTimeMs)
            : ZRKThreadPoolJobBase (name, type), runTime (runTimeMs) {}

        JobStatus runJob() override
        {
            constexpr int stepMs = 10;
            const auto end = juce::Time::getMillisecondCounterHiRes() + runTime;
            started.signal();

            while (juce::Time::getMillisecondCounterHiRes() < end)
                juce::Thread::sleep (stepMs);

            endedAtMs = juce::Time::getMillisecondCounterHiRes();
            return jobHasFinished;
        }

        const int runTime;
        juce::WaitableEvent started { true };
        std::atomic<double> endedAtMs { 0.0 };
    };

    /** Collects what a check in a child process found wrong; the child's exit status carries the verdict. */
    struct ChildProcessChecks
    {
        void expect (bool condition, const std::string& what)
        {
            if (! condition)
                failures += what + "\n";
        }

        /** Ends the process normally, with status 0 when every check held. */
        [[noreturn]] void exitWithVerdict() const
        {
            std::cerr << failures;
            std::exit (failures.empty() ? 0 : 1);
        }

        std::string failures;
    };

    /** Generous for a loaded two-core machine, yet well below the 5 s and 10 s more that pools' own teardown used to add. */
    constexpr double shutDownSlackMs = 2000.0;

    /**
        Starts the stubborn jobs and one that stops when told, shuts the pools down, and checks that
        every stubborn job was waited for to the end of its run, no longer, and was named in the log
        with the time it really took. Ends the process: run it in a child.
    */
    [[noreturn]] void shutDownWithStubbornJobsAndExit (const std::vector<std::pair<ZRKThreadPoolType, int>>& stubbornRuns)
    {
        ChildProcessChecks checks;
        std::vector<std::shared_ptr<StubbornJob>> stubborn;

        {
            LoggingPoolFixture fixture;
            auto polite = std::make_shared<GatedJob>();
            fixture.manager.addJob (polite, {}, {});

            for (const auto& [type, runTimeMs] : stubbornRuns)
            {
                stubborn.push_back (std::make_shared<StubbornJob> ("Stubborn " + juce::String (stubborn.size() + 1), type, runTimeMs));
                fixture.manager.addJob (stubborn.back(), {}, {});
            }

            for (const auto& job : stubborn)
                checks.expect (job->started.wait (5000), "a stubborn job did not start");

            const auto stopRequestedAtMs = juce::Time::getMillisecondCounterHiRes();
            fixture.manager.shutDown();
            const auto shutDownMs = juce::Time::getMillisecondCounterHiRes() - stopRequestedAtMs;

            const auto records = fixture.poolRecords();
            juce::StringArray names;
            double lastEndMs = 0.0;

            for (const auto& job : stubborn)
            {
                const auto name = job->getJobName().toStdString();
                const auto ranForMs = job->endedAtMs - stopRequestedAtMs;
                const auto loggedMs = numberInRecord (records, R"(\[WARN \] Thread pool job ")" + name + R"(" returned (\d+) ms after it was told to stop)");
                checks.expect (job->endedAtMs > 0.0, name + " did not run to its end");
                checks.expect (std::abs (loggedMs - ranForMs) < 500.0,
                               name + ": the log says it returned after " + std::to_string (loggedMs) + " ms, it did after " + std::to_string (ranForMs));
                names.add (job->getJobName());
                lastEndMs = std::max (lastEndMs, ranForMs);
            }

            const auto stillRunningMs = numberInRecord (records, R"(\[WARN \] Thread pool jobs still running (\d+) ms after they were told to stop, )"
                                                                 R"(waited for until they return \(never ended by force\): )"
                                                                 + names.joinIntoString (", ").toStdString());
            const auto stoppedInMs = numberInRecord (records, R"(\[INFO \] Thread pools stopped in (\d+) ms: .*)");

            checks.expect (polite->stoppedBySignal, "the job that stops when told did not");
            checks.expect (stillRunningMs >= ZRKThreadPoolManager::removeAllJobsTimeOutMs && stillRunningMs < ZRKThreadPoolManager::removeAllJobsTimeOutMs + shutDownSlackMs,
                           "the shared wait was not " + std::to_string (ZRKThreadPoolManager::removeAllJobsTimeOutMs) + " ms");
            checks.expect (shutDownMs >= lastEndMs && shutDownMs < lastEndMs + shutDownSlackMs,
                           "shutDown took " + std::to_string (shutDownMs) + " ms for jobs that ended after " + std::to_string (lastEndMs));
            checks.expect (std::abs (stoppedInMs - shutDownMs) < 100.0, "the log says the pools stopped in " + std::to_string (stoppedInMs) + " ms");

            if (! checks.failures.empty())
                for (const auto& record : records)
                    checks.failures += "  " + record + "\n";
        }

        checks.exitWithVerdict();
    }
}

TEST (ZRKThreadPoolManager, AJobThatIgnoresItsStopRequestIsWaitedForAndNamedNeverKilled)
{
    // A fresh child process: killing a thread aborts it, which its exit status shows.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (shutDownWithStubbornJobsAndExit ({ { ZRKThreadPoolType::general, 7000 } }), ::testing::ExitedWithCode (0), "");
}

TEST (ZRKThreadPoolManager, StuckJobsOfSeveralPoolsShareOneWaitThatEndsWithTheLastOfThem)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (shutDownWithStubbornJobsAndExit ({ { ZRKThreadPoolType::general, 6000 },
                                                    { ZRKThreadPoolType::pool1, 6500 },
                                                    { ZRKThreadPoolType::pool5, 7000 } }),
                 ::testing::ExitedWithCode (0), "");
}

namespace
{
    /** A framework thread that runs on for a second after it is told to stop. */
    struct SlowToStopThread : public juce::Thread
    {
        SlowToStopThread() : juce::Thread ("Slow Thread") {}

        void run() override
        {
            constexpr int runTimeMs = 1000;
            constexpr int stepMs = 10;
            const auto end = juce::Time::getMillisecondCounterHiRes() + runTimeMs;
            started.signal();

            while (juce::Time::getMillisecondCounterHiRes() < end)
                sleep (stepMs);

            ranToItsEnd = true;
        }

        juce::WaitableEvent started { true };
        std::atomic<bool> ranToItsEnd { false };
    };

    /** Stops a slow thread with a short time-out and checks that the stop waited for its end. Ends the process. */
    [[noreturn]] void stopASlowThreadAndExit()
    {
        ChildProcessChecks checks;

        {
            SlowToStopThread thread;
            thread.startThread();
            checks.expect (thread.started.wait (5000), "the thread did not start");
            checks.expect (! thread.stopThread (50), "the stop was not reported as late");
            checks.expect (thread.ranToItsEnd && ! thread.isThreadRunning(), "the stop returned before the thread ended");
        }

        checks.exitWithVerdict();
    }
}

TEST (ZRKThreadPoolManager, AFrameworkThreadSlowToStopIsWaitedForNeverKilled)
{
    // The pools' threads are the framework's: a stop that outlasts its time-out must not kill one,
    // as on POSIX systems that aborts the whole process.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (stopASlowThreadAndExit(), ::testing::ExitedWithCode (0), "");
}
