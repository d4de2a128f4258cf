#pragma once

#include <functional>

#include <juce_events/juce_events.h>

namespace juce
{
    // JUCE's own dispatcher of one pending message (Linux message loop); the modal loop helpers are compiled out.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace vrex::test
{
    /** Runs the message loop (the test thread is the message thread) until the condition holds or the time is up. */
    inline bool pumpMessagesUntil (const std::function<bool()>& condition, int timeOutMs = 2000)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeOutMs);

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return false;

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }

        return true;
    }

    /** Delivers the messages already waiting, and returns once the queue is empty. */
    inline void pumpWaitingMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
    }

    /** Runs the message loop for the given time. */
    inline void pumpMessagesFor (int milliseconds)
    {
        pumpMessagesUntil ([] { return false; }, milliseconds);
    }
}
