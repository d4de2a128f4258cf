#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKOnMessageThread.h"
#include "support/MessagePump.h"

namespace
{
    using Outcome = ZRKOnMessageThread::Outcome;

    /** Long enough for a message thread that is serving its queue, as this test's is. */
    constexpr int servedTimeoutMs = 10000;

    /** The limit for a message thread that serves nothing until the call is over. */
    constexpr int unservedTimeoutMs = 20;

    struct Call
    {
        Outcome outcome {};
        int runs = 0;
        bool ranOnMessageThread = false;
    };

    /** Calls on a thread of its own; this test's thread, the message thread, pumps meanwhile when asked to. */
    Call callFromAnotherThread (bool pumpMeanwhile, int timeoutMs)
    {
        Call call;
        std::atomic<bool> done { false };

        std::thread caller ([&]
        {
            call.outcome = ZRKOnMessageThread::call ([&]
            {
                ++call.runs;
                call.ranOnMessageThread = juce::MessageManager::existsAndIsCurrentThread();
            }, timeoutMs);

            done = true;
        });

        if (pumpMeanwhile)
        {
            EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return done.load(); }, servedTimeoutMs));
        }

        caller.join();
        vrex::test::pumpWaitingMessages(); // a post the caller claimed back must not run again
        return call;
    }
}

TEST (ZRKOnMessageThread, RunsInPlaceWhereTheCallerMayTouchTheMessageThreadsState)
{
    std::atomic<int> runs { 0 };
    EXPECT_EQ (ZRKOnMessageThread::call ([&] { ++runs; }), Outcome::ranInPlace);

    std::thread lockHolder ([&]
    {
        const juce::MessageManagerLock lock;
        ASSERT_TRUE (lock.lockWasGained());
        EXPECT_EQ (ZRKOnMessageThread::call ([&] { ++runs; }), Outcome::ranInPlace);
    });

    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return runs == 2; }, servedTimeoutMs));
    lockHolder.join();
    EXPECT_EQ (runs.load(), 2);
}

TEST (ZRKOnMessageThread, AnotherThreadsCallRunsOnceOnTheMessageThreadOrOnTheCallerWhenNobodyServesIt)
{
    const auto served = callFromAnotherThread (true, servedTimeoutMs);
    EXPECT_EQ (served.outcome, Outcome::ranOnMessageThread);
    EXPECT_EQ (served.runs, 1);
    EXPECT_TRUE (served.ranOnMessageThread);

    // The message thread waits for the caller, as a host's may: no deadlock, the caller runs it.
    const auto unserved = callFromAnotherThread (false, unservedTimeoutMs);
    EXPECT_EQ (unserved.outcome, Outcome::messageThreadBusy);
    EXPECT_EQ (unserved.runs, 1);
    EXPECT_FALSE (unserved.ranOnMessageThread);
}
