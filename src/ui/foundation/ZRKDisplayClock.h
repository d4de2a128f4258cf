#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Where animated components get their display refreshes and their time from. The system clock
    uses the framework's vertical-blank attachment, which calls back on every refresh of the
    window that shows the component, and the high-resolution millisecond counter. Where no window
    refreshes (headless runs, tests), another clock drives the same callbacks and its own time.
    Message thread only.
*/
class ZRKDisplayClock
{
public:
    /** Keeps the refresh callback of one component alive; destroying it stops the callbacks. */
    struct Attachment
    {
        virtual ~Attachment() = default;
    };

    virtual ~ZRKDisplayClock() = default;

    /** Calls onRefresh on the message thread at each display refresh that reaches the component, until the attachment goes. */
    virtual std::unique_ptr<Attachment> attach (juce::Component& component, std::function<void()> onRefresh) = 0;

    /** The time now in milliseconds of a monotonic counter. */
    virtual double getMillisecondsNow() = 0;

    /** The clock of the real display: vertical-blank callbacks and the high-resolution counter. */
    static ZRKDisplayClock& getSystemClock();
};
