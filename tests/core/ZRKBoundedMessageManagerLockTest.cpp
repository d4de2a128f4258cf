#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKBoundedMessageManagerLock.h"
#include "core/ZRKMessageThreadAccess.h"
#include "support/MessagePump.h"

namespace
{
    /** Far beyond a turn of a loop that serves its queue, even in sanitizer builds. */
    constexpr int boundedLockServedTimeoutMs = 30000;

    /** The limit for a loop that serves nothing until the lock is given up. */
    constexpr int boundedLockUnservedTimeoutMs = 50;

    struct BoundedLockAttempt
    {
        bool mayTouchBefore = true;
        bool gained = false;
        bool mayTouchWhileHeld = false;
    };

    /** Asks for the lock on a thread of its own; this thread, the message thread, serves its queue meanwhile when asked to. */
    BoundedLockAttempt lockFromAnotherThread (bool serveMeanwhile, int timeoutMs)
    {
        BoundedLockAttempt attempt;
        std::atomic<bool> done { false };

        std::thread caller ([&]
        {
            attempt.mayTouchBefore = ZRKMessageThreadAccess::callerMayTouchMessageThreadState();

            {
                const ZRKBoundedMessageManagerLock lock (timeoutMs);
                attempt.gained = lock.lockWasGained();
                attempt.mayTouchWhileHeld = ZRKMessageThreadAccess::callerMayTouchMessageThreadState();
            }

            done = true;
        });

        if (serveMeanwhile)
        {
            EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return done.load(); }, boundedLockServedTimeoutMs));
        }

        caller.join();
        vrex::test::pumpWaitingMessages(); // a request given up on parks nothing once it is served
        return attempt;
    }
}

TEST (ZRKBoundedMessageManagerLock, IsHeldAtOnceOnTheMessageThreadAndFromAnotherThreadOnceTheLoopParks)
{
    EXPECT_TRUE (ZRKMessageThreadAccess::callerMayTouchMessageThreadState());

    {
        const ZRKBoundedMessageManagerLock lock (boundedLockUnservedTimeoutMs);
        EXPECT_TRUE (lock.lockWasGained());
    }

    const auto served = lockFromAnotherThread (true, boundedLockServedTimeoutMs);
    EXPECT_FALSE (served.mayTouchBefore);
    EXPECT_TRUE (served.gained);
    EXPECT_TRUE (served.mayTouchWhileHeld) << "the holder of the lock may touch what the message thread owns";
}

TEST (ZRKBoundedMessageManagerLock, ALoopThatDoesNotParkInTimeLeavesTheCallerWithoutTheLock)
{
    // The message thread serves nothing until the caller has given up: the caller returns anyway.
    const auto unserved = lockFromAnotherThread (false, boundedLockUnservedTimeoutMs);
    EXPECT_FALSE (unserved.gained);
    EXPECT_FALSE (unserved.mayTouchWhileHeld);

    // The loop is not parked by the request it serves late, and can be locked again.
    const auto next = lockFromAnotherThread (true, boundedLockServedTimeoutMs);
    EXPECT_TRUE (next.gained);
}
