#pragma once

#include <memory>
#include <vector>

#include "core/ZRKThreadPoolJobBase.h"

/**
    Runs background jobs on six pools, one per ZRKThreadPoolType, and announces their start and
    finish on the message bus. Every operation may be called from any thread.
*/
class ZRKThreadPoolManagerInterface
{
public:
    using JobPtr = std::shared_ptr<ZRKThreadPoolJobBase>;

    virtual ~ZRKThreadPoolManagerInterface() = default;

    /**
        Queues the job on the pool of its type. The start message (if not empty) is posted at once;
        the finish message (if not empty) is posted on the message thread once the job has left its pool.
    */
    virtual void addJob (JobPtr job, juce::String startMessage, juce::String finishMessage) = 0;

    /** Signals every job to stop, waits for each pool, and forgets the jobs without posting finish messages. */
    virtual void removeAllJobs() = 0;

    /** True while any pool still lists the job (waiting or running). */
    virtual bool contains (JobPtr job) = 0;

    /** Removes the listed jobs from one pool, signalling running ones and waiting up to the time-out. */
    virtual void removeJobs (ZRKThreadPoolType type, const std::vector<JobPtr>& jobs, int timeOutMs) = 0;

    /** True when a listed job of the type is running at this moment; queued jobs do not count. */
    template <typename JobType>
    bool hasActiveJobOfType()
    {
        const juce::ScopedLock scopedLock (lock);

        for (const auto& record : jobRecords)
            if (dynamic_cast<JobType*> (record.job.get()) != nullptr && record.job->isRunning())
                return true;

        return false;
    }

protected:
    struct JobRecord
    {
        JobPtr job;
        juce::String finishMessage;
    };

    /** One record per job added and not yet reaped, in the order added. Guarded by lock. */
    std::vector<JobRecord> jobRecords;
    juce::CriticalSection lock;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKThreadPoolManagerInterface)
};
