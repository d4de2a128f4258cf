#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"
#include "core/ZRKThreadPoolType.h"

/** A background job with a name and the pool it runs on. */
class ZRKThreadPoolJobBase : public juce::ThreadPoolJob,
                             protected ZRKProcessorAccess
{
public:
    ZRKThreadPoolJobBase (const juce::String& name, ZRKThreadPoolType type, ZRKProcessorInterface* processorInterface)
        : juce::ThreadPoolJob (name), ZRKProcessorAccess (processorInterface), poolType (type) {}

    ZRKThreadPoolType getPoolType() const noexcept { return poolType; }

private:
    const ZRKThreadPoolType poolType;
};
