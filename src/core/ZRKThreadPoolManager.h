#pragma once

#include <vector>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKThreadPoolManagerInterface.h"

/** Holds the queued jobs. The pools that run them are not built yet, so jobs wait here. */
class ZRKThreadPoolManager : public ZRKThreadPoolManagerInterface,
                             private ZRKProcessorAccess
{
public:
    explicit ZRKThreadPoolManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    void addJob (std::shared_ptr<ZRKThreadPoolJobBase> job, const juce::String&, const juce::String&) override
    {
        jobs.push_back (std::move (job));
    }

    void removeAllJobs() override { jobs.clear(); }

    const std::vector<std::shared_ptr<ZRKThreadPoolJobBase>>& getQueuedJobs() const noexcept { return jobs; }

private:
    ZRKLifecycleMark lifecycle { "ZRKThreadPoolManager" };
    std::vector<std::shared_ptr<ZRKThreadPoolJobBase>> jobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKThreadPoolManager)
};
