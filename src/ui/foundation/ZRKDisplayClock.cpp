/*
 * Implements the system clock by wrapping the framework's vertical-blank attachment in the clock's
 * own attachment type, so destroying the returned object ends the callbacks.
 */
#include "ui/foundation/ZRKDisplayClock.h"

namespace
{
    struct VBlankClockAttachment : public ZRKDisplayClock::Attachment
    {
        VBlankClockAttachment (juce::Component& component, std::function<void()> onRefresh)
            : attachment (&component, std::move (onRefresh))
        {
        }

        juce::VBlankAttachment attachment;
    };

    class SystemDisplayClock : public ZRKDisplayClock
    {
    public:
        std::unique_ptr<Attachment> attach (juce::Component& component, std::function<void()> onRefresh) override
        {
            return std::make_unique<VBlankClockAttachment> (component, std::move (onRefresh));
        }

        double getMillisecondsNow() override { return juce::Time::getMillisecondCounterHiRes(); }
    };
}

ZRKDisplayClock& ZRKDisplayClock::getSystemClock()
{
    // Constructed on the first call and kept until the program exits, so components may hold a
    // plain pointer to it.
    static SystemDisplayClock clock;
    return clock;
}
