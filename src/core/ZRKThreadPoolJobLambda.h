#pragma once

#include <functional>

#include "core/ZRKThreadPoolJobBase.h"

/**
    A background job that runs one function once. The function does not watch the stop request:
    it must be short, or hold shared ownership of everything it uses so that it may safely finish
    after whoever started it has gone.
*/
class ZRKThreadPoolJobLambda : public ZRKThreadPoolJobBase
{
public:
    ZRKThreadPoolJobLambda (const juce::String& name, std::function<void()> workToRun, ZRKThreadPoolType type)
        : ZRKThreadPoolJobBase (name, type), work (std::move (workToRun)) {}

    JobStatus runJob() override
    {
        if (work)
            work();

        return jobHasFinished;
    }

private:
    std::function<void()> work;
};
