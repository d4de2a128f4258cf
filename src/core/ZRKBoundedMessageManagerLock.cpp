#include "core/ZRKBoundedMessageManagerLock.h"

#include <thread>

#include "core/ZRKMessageThreadAccess.h"

ZRKBoundedMessageManagerLock::ZRKBoundedMessageManagerLock (int timeoutMs)
{
    if (ZRKMessageThreadAccess::callerMayTouchMessageThreadState())
    {
        gained = true;
        return;
    }

    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    juce::WaitableEvent finished;

    // The framework's lock waits without a limit until the loop parks or someone aborts the wait.
    std::thread deadline ([this, &finished, timeoutMs]
    {
        if (! finished.wait (timeoutMs))
            lock.abort();
    });

    // A wait may end without the lock before the limit (an abort the framework keeps from an
    // earlier try): it is tried again until the limit.
    while (! (entered = lock.tryEnter()) && juce::Time::getMillisecondCounterHiRes() < giveUpAt)
        juce::Thread::sleep (1);

    finished.signal();
    deadline.join();
    gained = entered;
}

ZRKBoundedMessageManagerLock::~ZRKBoundedMessageManagerLock()
{
    if (entered)
        lock.exit();
}
