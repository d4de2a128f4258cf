/*
 * Sends the test process each quit signal in turn and checks that the callback runs once, on the
 * message thread. The signal's handler is read before, during and after the listening object's
 * life, so that it can be seen to fall back to the default once the signal is taken and to return
 * to its first value at the end of the scope.
 */
#include <csignal>

#include <unistd.h>

#include <gtest/gtest.h>

#include "plugin/ZRKStandaloneQuitSignals.h"
#include "support/MessagePump.h"

namespace
{
    /** The signal's handler as the system holds it now. */
    void (*currentHandlerOf (int signalNumber)) (int)
    {
        struct sigaction current {};
        sigaction (signalNumber, nullptr, &current);
        return current.sa_handler;
    }
}

TEST (ZRKStandaloneQuitSignals, EachSignalAsksOnceForTheQuitOnTheMessageThreadAndItsHandlingComesBackAfterwards)
{
    for (const auto signalNumber : ZRKStandaloneQuitSignals::quitSignals)
    {
        SCOPED_TRACE (signalNumber);
        const auto before = currentHandlerOf (signalNumber);
        int quits = 0;
        bool onMessageThread = false;

        {
            const ZRKStandaloneQuitSignals signals ([&]
            {
                ++quits;
                onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
            });
            ASSERT_TRUE (signals.isActive());

            // The signal goes to this very process, so the assertion above has to stop the test
            // first if nothing is listening.
            ASSERT_EQ (::kill (::getpid(), signalNumber), 0);
            EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return quits > 0; }));
            EXPECT_EQ (quits, 1);
            EXPECT_TRUE (onMessageThread);

            // A second signal would end the process, as when nothing takes it up.
            EXPECT_EQ (currentHandlerOf (signalNumber), SIG_DFL);
        }

        EXPECT_EQ (currentHandlerOf (signalNumber), before);
    }
}
