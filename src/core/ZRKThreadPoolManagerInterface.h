#pragma once

#include <memory>

#include "core/ZRKThreadPoolJobBase.h"

/** Runs background jobs on the pool of their type. */
class ZRKThreadPoolManagerInterface
{
public:
    virtual ~ZRKThreadPoolManagerInterface() = default;

    /** Queues a job; the bus messages are posted when it starts and finishes (empty: none). */
    virtual void addJob (std::shared_ptr<ZRKThreadPoolJobBase> job,
                         const juce::String& startMessage,
                         const juce::String& finishMessage) = 0;

    /** Interrupts every job and waits for each pool to stop; posts no finish messages. */
    virtual void removeAllJobs() = 0;
};
