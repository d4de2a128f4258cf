#pragma once

#include <juce_events/juce_events.h>

/**
    The message manager lock, waited for no longer than a time limit: for a thread without a
    deadline (an offline render) that needs the message thread parked for a moment. Past the limit
    the lock is not held and the caller goes on without it.

    Held at once where the caller may touch the message thread's state already
    (ZRKMessageThreadAccess). Otherwise a parked loop is asked for as JUCE's MessageManagerLock asks
    for it, and the wait is ended at the limit from a thread of its own.
*/
class ZRKBoundedMessageManagerLock
{
public:
    explicit ZRKBoundedMessageManagerLock (int timeoutMs);
    ~ZRKBoundedMessageManagerLock();

    bool lockWasGained() const noexcept { return gained; }

private:
    juce::MessageManager::Lock lock;
    bool entered = false;
    bool gained = false;

    JUCE_DECLARE_NON_COPYABLE (ZRKBoundedMessageManagerLock)
};
