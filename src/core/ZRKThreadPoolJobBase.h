#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKThreadPoolType.h"

/**
    A background job run by the thread-pool manager on the pool of its type. Jobs are shared
    objects: the manager keeps one alive until its run has ended, and a pool never deletes one.
    A running job checks shouldExit() often and returns soon once it is set, which is how the
    manager tells it that the instance is going away.
*/
class ZRKThreadPoolJobBase : public juce::ThreadPoolJob
{
public:
    ZRKThreadPoolJobBase (const juce::String& name, ZRKThreadPoolType type)
        : juce::ThreadPoolJob (name), poolType (type) {}

    /** The pool this job runs on. */
    ZRKThreadPoolType getPoolType() const noexcept { return poolType; }

    /**
        True on a pool thread whose job has been asked to stop, and on a thread told to exit. Long
        work that may run on such a thread (scans, listings, hashing) checks it between steps;
        on the message thread it is always false.
    */
    static bool isStopRequestedOnThisThread()
    {
        const auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob();
        return (job != nullptr && job->shouldExit()) || juce::Thread::currentThreadShouldExit();
    }

private:
    const ZRKThreadPoolType poolType;
};
