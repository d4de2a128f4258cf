#pragma once

#include <juce_core/juce_core.h>

/** A wall clock in milliseconds since the epoch; usage reporting reads time only through one, so tests can set it. */
class ZRKClock
{
public:
    virtual ~ZRKClock() = default;

    /** Now, in milliseconds since the epoch (whole seconds × 1000 plus the milliseconds). */
    virtual juce::int64 nowMs() = 0;

    /** The system's clock, shared by every instance. */
    static ZRKClock& system()
    {
        struct SystemClock : public ZRKClock
        {
            juce::int64 nowMs() override { return juce::Time::currentTimeMillis(); }
        };

        static SystemClock clock;
        return clock;
    }
};
