#pragma once

#include <array>
#include <atomic>

#include <juce_events/juce_events.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "core/ZRKThreadPoolManagerInterface.h"

/**
    Owns the six thread pools of one instance. A pool is created when a job of its type arrives
    and deleted again once idle; a 100 ms timer on the message thread, running only while there is
    work, removes finished jobs and posts their finish messages.

    At shutdown every job of every pool is told to stop at once, and all of them share one wait of
    removeAllJobsTimeOutMs. Jobs look at their stop request between steps and most blocking calls
    they make have a time limit of their own (network transfers are cancelled, scans and hashing
    stop within one step), so they normally end well within it; a host name lookup or a file
    system that stops answering has none, and holds its job until the system gives up. A job still running when the wait runs
    out is named in the log and waited for until it returns: a thread is never ended by force, as
    that would take the whole host process down. The log then states the wait it really made, and
    for each late job how long it took. The pools are deleted only once idle, so their own teardown
    adds no wait. The manager is deleted before every other service, so a job never outlives the
    services it uses.
*/
class ZRKThreadPoolManager : public ZRKThreadPoolManagerInterface,
                             private ZRKProcessorAccess,
                             private juce::Timer
{
public:
    /** How long removeAllJobs waits, in all, for the running jobs of every pool. */
    static constexpr int removeAllJobsTimeOutMs = 5500;

    /** The reaper's period. */
    static constexpr int reaperIntervalMs = 100;

    explicit ZRKThreadPoolManager (ZRKProcessorInterface* processorInterface);

    /** Shuts down (shutDown). */
    ~ZRKThreadPoolManager() override;

    /**
        Stops every job and waits for them as removeAllJobs does; jobs still running after that are
        waited for until they return, never ended by force. Logs what it stopped and how long it
        waited, then deletes the idle pools; jobs added later never run.
    */
    void shutDown();

    /** Queues the job; once the manager is being deleted, new jobs are no longer run. */
    void addJob (JobPtr job, juce::String startMessage, juce::String finishMessage) override;
    void removeAllJobs() override;
    bool contains (JobPtr job) override;
    void removeJobs (ZRKThreadPoolType type, const std::vector<JobPtr>& jobs, int timeOutMs) override;

    /** The number of threads a new pool of this type gets: min(cores, 8), at least 4 for pool 0. */
    static int getNumThreadsForPool (ZRKThreadPoolType type);

    /** The threads of the pool of this type; 0 while the pool does not exist. */
    int getNumPoolThreads (ZRKThreadPoolType type) const;

    /** The jobs added and not yet reaped, in the order added. */
    std::vector<JobPtr> getPendingJobs() const;

    /** True while the reaper runs, that is while there is work. */
    bool isReaperRunning() const { return isTimerRunning(); }

    /**
        From now until startHeldJobs, added jobs are recorded but none starts. The processor holds
        them while it is being built, so that no job calls into an object whose construction has
        not finished.
    */
    void holdJobs();

    /** Starts the held jobs in the order they were added; later jobs start at once again. */
    void startHeldJobs();

private:
    using PoolPtr = std::shared_ptr<juce::ThreadPool>;
    static constexpr auto numPools = static_cast<size_t> (ZRKThreadPoolType::numTypes);

    void timerCallback() override;
    void _post (const juce::String& name);
    void _start (const JobPtr& job);
    juce::StringArray _namesOfJobs() const;
    void _waitForJobsThatOutlivedTheStopWait (double stopRequestedAtMs);
    void _log (int level, const juce::String& text);

    ZRKLifecycleMark lifecycle { "ZRKThreadPoolManager" };
    std::array<PoolPtr, numPools> pools;

    /** Jobs that were still running when removeAllJobs gave up waiting: kept alive until they return. */
    std::vector<JobPtr> stoppingJobs;
    std::atomic<bool> shuttingDown { false };

    bool holding = false;
    std::vector<JobPtr> heldJobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKThreadPoolManager)
};
