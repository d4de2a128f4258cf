/*
 * Runs shared jobs on pools made on demand: addJob records a job, then starts it through _start or
 * parks it while holding is set. A pool knows only a job's raw address, so the shared pointers
 * listed here keep it alive. The timer reaps records whose job no pool lists, posts their finish
 * messages and drops empty pools. The lock guards the pools and lists; it is re-entrant, which
 * contains relies on when its caller already has it, and waits for running jobs happen outside it.
 * Shutdown turns new jobs away first, then stops, waits and deletes the pools.
 */
#include "core/ZRKThreadPoolManager.h"

#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"

namespace
{
    constexpr int maxThreadsPerPool = 8;
    constexpr int minThreadsOfGeneralPool = 4;

    /** How often shutDown looks at jobs that outlived its stop wait: their return is logged this precisely. */
    constexpr int lateJobPollMs = 10;

    /** The time since the start, as the pools' log records state it: "1234 ms". */
    juce::String describePoolWaitSince (double startMs)
    {
        return juce::String (juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - startMs)) + " ms";
    }

    /** Declares the pool jobs suitable whose address is one of the listed jobs. */
    class ZRKJobSelector : public juce::ThreadPool::JobSelector
    {
    public:
        explicit ZRKJobSelector (const std::vector<ZRKThreadPoolManagerInterface::JobPtr>& jobsToSelect)
            : jobs (jobsToSelect) {}

        bool isJobSuitable (juce::ThreadPoolJob* job) override
        {
            const auto* ourJob = dynamic_cast<ZRKThreadPoolJobBase*> (job);

            return ourJob != nullptr
                && std::any_of (jobs.begin(), jobs.end(), [ourJob] (const auto& listed) { return listed.get() == ourJob; });
        }

    private:
        const std::vector<ZRKThreadPoolManagerInterface::JobPtr>& jobs;
    };
}

ZRKThreadPoolManager::ZRKThreadPoolManager (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

ZRKThreadPoolManager::~ZRKThreadPoolManager()
{
    // Runs while the members still exist, as jobs being waited for may still call in. After an
    // earlier shutDown it finds no pools, so it neither waits nor logs.
    shutDown();
}

void ZRKThreadPoolManager::shutDown()
{
    // Set before anything is stopped, so that addJob turns away what running jobs add meanwhile
    // and removeAllJobs does not start the timer again.
    shuttingDown = true;
    const auto stopRequestedAtMs = juce::Time::getMillisecondCounterHiRes();
    // Collected before the stop, because removeAllJobs takes waiting jobs out of their pools and
    // their names with them.
    const auto stopped = _namesOfJobs();
    removeAllJobs();
    stopTimer();
    _waitForJobsThatOutlivedTheStopWait (stopRequestedAtMs);

    // No pool has a job left, so deleting one only ends its idle threads.
    for (auto slot = numPools; slot-- > 0;)
    {
        // The pointer is moved out under the lock but the pool is deleted without it, so nobody
        // waits for the lock while its threads end.
        PoolPtr pool;

        {
            const juce::ScopedLock sl (lock);
            pool = std::move (pools[slot]);
        }

        pool.reset();
    }

    if (! stopped.isEmpty())
        _log (ZRKLogger::info, "Thread pools stopped in " + describePoolWaitSince (stopRequestedAtMs) + ": " + stopped.joinIntoString (", "));

    const juce::ScopedLock sl (lock);
    heldJobs.clear();
    jobRecords.clear();
}

void ZRKThreadPoolManager::_waitForJobsThatOutlivedTheStopWait (double stopRequestedAtMs)
{
    std::vector<JobPtr> lateJobs;

    {
        const juce::ScopedLock sl (lock);
        lateJobs.swap (stoppingJobs);
    }

    // Some jobs may have returned since removeAllJobs gave up; dropping them keeps the warning to
    // those a pool still lists.
    lateJobs.erase (std::remove_if (lateJobs.begin(), lateJobs.end(), [this] (const JobPtr& job) { return ! contains (job); }),
                    lateJobs.end());

    if (lateJobs.empty())
        return;

    juce::StringArray names;

    for (const auto& job : lateJobs)
        names.add (job->getJobName());

    _log (ZRKLogger::warn, "Thread pool jobs still running " + describePoolWaitSince (stopRequestedAtMs)
                               + " after they were told to stop, waited for until they return (never ended by force): "
                               + names.joinIntoString (", "));

    // Each pass waits at most 10 ms, on the first job only, then checks them all, so a job further
    // back is logged soon after it returns even if the first runs on.
    while (! lateJobs.empty())
    {
        PoolPtr pool;

        {
            const juce::ScopedLock sl (lock);
            pool = pools[static_cast<size_t> (lateJobs.front()->getPoolType())];
        }

        // A pool emptied meanwhile no longer lists the job, which the check below finds.
        if (pool != nullptr)
            pool->waitForJobToFinish (lateJobs.front().get(), lateJobPollMs);

        for (auto job = lateJobs.begin(); job != lateJobs.end();)
        {
            if (contains (*job))
            {
                ++job;
                continue;
            }

            _log (ZRKLogger::warn, "Thread pool job \"" + (*job)->getJobName() + "\" returned "
                                       + describePoolWaitSince (stopRequestedAtMs) + " after it was told to stop");
            job = lateJobs.erase (job);
        }
    }
}

juce::StringArray ZRKThreadPoolManager::_namesOfJobs() const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray names;

    for (const auto& pool : pools)
        if (pool != nullptr)
            names.addArray (pool->getNamesOfAllJobs (false));

    return names;
}

void ZRKThreadPoolManager::_log (int level, const juce::String& text)
{
    if (owner != nullptr)
        owner->getLogStream().beginEntry (level).appendString (text);
}

int ZRKThreadPoolManager::getNumThreadsForPool (ZRKThreadPoolType type)
{
    // The cap comes before the minimum: 16 cores give any pool 8 threads, while 2 cores give the
    // general pool 4 and the others 2.
    const auto cores = juce::jmin (juce::SystemStats::getNumCpus(), maxThreadsPerPool);
    return juce::jmax (type == ZRKThreadPoolType::general ? minThreadsOfGeneralPool : 1, cores);
}

int ZRKThreadPoolManager::getNumPoolThreads (ZRKThreadPoolType type) const
{
    const juce::ScopedLock sl (lock);
    const auto& pool = pools[static_cast<size_t> (type)];
    return pool != nullptr ? pool->getNumThreads() : 0;
}

std::vector<ZRKThreadPoolManagerInterface::JobPtr> ZRKThreadPoolManager::getPendingJobs() const
{
    const juce::ScopedLock sl (lock);
    std::vector<JobPtr> jobs;

    // Held jobs have records too and are included; jobs moved to stoppingJobs are not.
    for (const auto& record : jobRecords)
        jobs.push_back (record.job);

    return jobs;
}

void ZRKThreadPoolManager::addJob (JobPtr job, juce::String startMessage, juce::String finishMessage)
{
    jassert (job != nullptr);

    if (job == nullptr || shuttingDown)
        return;

    const juce::ScopedLock sl (lock);
    jobRecords.push_back ({ job, std::move (finishMessage) });

    // Posted before _start, so the message goes out before the job can run. A held job's start
    // message is also posted now, not when it starts.
    if (startMessage.isNotEmpty())
        _post (startMessage);

    if (holding)
        heldJobs.push_back (job);
    else
        _start (job);
}

void ZRKThreadPoolManager::_start (const JobPtr& job)
{
    // Caller holds lock.
    auto& pool = pools[static_cast<size_t> (job->getPoolType())];

    if (pool == nullptr)
        pool = std::make_shared<juce::ThreadPool> (getNumThreadsForPool (job->getPoolType()), 0,
                                                   juce::Thread::Priority::normal);

    // The false leaves deletion to the shared pointers. The timer must run from here on, or the
    // job would never be reaped nor its finish message posted.
    pool->addJob (job.get(), false);
    startTimer (reaperIntervalMs);
}

void ZRKThreadPoolManager::holdJobs()
{
    const juce::ScopedLock sl (lock);
    holding = true;
}

void ZRKThreadPoolManager::startHeldJobs()
{
    // Kept for the whole loop, so a job added meanwhile by another thread starts after the held
    // ones.
    const juce::ScopedLock sl (lock);
    holding = false;

    for (const auto& job : heldJobs)
        if (! shuttingDown)
            _start (job);

    heldJobs.clear();
}

bool ZRKThreadPoolManager::contains (JobPtr job)
{
    const juce::ScopedLock sl (lock);

    return std::any_of (pools.begin(), pools.end(),
                        [&job] (const PoolPtr& pool) { return pool != nullptr && pool->contains (job.get()); });
}

void ZRKThreadPoolManager::removeJobs (ZRKThreadPoolType type, const std::vector<JobPtr>& jobs, int timeOutMs)
{
    // This copy keeps the pool alive during the wait even if the timer drops its own pointer. The
    // records stay untouched, so the timer still posts a removed job's finish message.
    PoolPtr pool;

    {
        const juce::ScopedLock sl (lock);
        pool = pools[static_cast<size_t> (type)];
    }

    if (pool == nullptr)
        return;

    ZRKJobSelector selector (jobs);
    pool->removeAllJobs (true, timeOutMs, &selector);
}

void ZRKThreadPoolManager::removeAllJobs()
{
    std::array<PoolPtr, numPools> poolsToStop;

    {
        const juce::ScopedLock sl (lock);
        poolsToStop = pools;
    }

    // Waiting happens without the lock, so jobs that add jobs while stopping cannot deadlock with us.
    // Every pool hears the stop request first; then all of them share one wait.
    for (auto& pool : poolsToStop)
        if (pool != nullptr)
            pool->removeAllJobs (true, 0);

    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (removeAllJobsTimeOutMs);

    for (auto& pool : poolsToStop)
    {
        // Time used by one pool is lost to the next: if the first takes 2000 of the 5500 ms, the
        // second gets at most 3500. Past the deadline the remaining pools get no wait.
        const auto now = juce::Time::getMillisecondCounter();
        const auto remainingMs = now < deadline ? static_cast<int> (deadline - now) : 0;

        if (pool != nullptr)
            pool->removeAllJobs (true, remainingMs);
    }

    const juce::ScopedLock sl (lock);

    // A pool still points at these jobs, so their ownership moves to stoppingJobs before the
    // records are cleared; otherwise a job could be destroyed while it runs.
    for (auto& record : jobRecords)
        if (contains (record.job))
            stoppingJobs.push_back (std::move (record.job));

    jobRecords.clear();
    jobRecords.shrink_to_fit();

    if (! stoppingJobs.empty() && ! shuttingDown)
        startTimer (reaperIntervalMs);
}

void ZRKThreadPoolManager::timerCallback()
{
    const juce::ScopedLock sl (lock);

    // Handlers of finish messages may add or remove jobs, so the index is checked on every step.
    for (auto i = jobRecords.size(); i-- > 0;)
    {
        if (i >= jobRecords.size() || contains (jobRecords[i].job))
            continue;

        // Copied, and the record erased, before posting: a handler that changes jobRecords could
        // invalidate a reference into it, and should no longer find this job pending.
        const auto finishMessage = jobRecords[i].finishMessage;
        jobRecords.erase (jobRecords.begin() + static_cast<std::ptrdiff_t> (i));

        if (finishMessage.isNotEmpty())
            _post (finishMessage);
    }

    stoppingJobs.erase (std::remove_if (stoppingJobs.begin(), stoppingJobs.end(),
                                        [this] (const JobPtr& job) { return ! contains (job); }),
                        stoppingJobs.end());

    bool anyPoolBusy = false;

    for (auto& pool : pools)
    {
        if (pool == nullptr)
            continue;

        // An empty pool is deleted and _start makes a new one when needed, so the timer stops only
        // once no pool, record or late job is left.
        if (pool->getNumJobs() == 0)
            pool.reset();
        else
            anyPoolBusy = true;
    }

    if (! anyPoolBusy && jobRecords.empty() && stoppingJobs.empty())
        stopTimer();
}

void ZRKThreadPoolManager::_post (const juce::String& name)
{
    if (owner == nullptr)
        return;

    if (auto* bus = owner->getMessageManager())
        bus->postMessage (name);
}
