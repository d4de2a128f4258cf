#pragma once

#include <functional>

#include <juce_events/juce_events.h>

/**
    Runs a host's call that touches the message thread's state (trees, the editor) on the message
    thread and returns once it has run, whichever thread the host called on.

    On Linux the plug-in client runs a message thread of its own while the host calls state and
    editor entries from its threads, so work done in place there would race the timers, posted
    calls and the editor. The work runs in place when the caller may touch that state already: on
    the message thread (an editor open, the host driving the loop), under a message manager lock
    (JUCE's VST3 client takes one to build the editor), or with no message manager or no running
    loop to hand it to (a command-line tool, teardown).

    Otherwise it is posted and the caller waits, bounded: the message thread must take the work up
    within pickUpTimeoutMs. One that does not (a host whose message thread waits for the very
    thread that called) gets the work back, and it runs on the caller. Once taken up, the work
    runs to its end on the message thread and the caller waits for that end; its own waits (the
    fade-out's) have limits of their own.
*/
class ZRKOnMessageThread
{
public:
    enum class Outcome
    {
        ranInPlace,           ///< the caller could touch the state: nothing was handed over
        ranOnMessageThread,   ///< the message thread ran it while the caller waited
        messageThreadBusy     ///< the message thread did not take it up in time: it ran on the caller
    };

    /** Longest the caller waits for the message thread to take the work up. */
    static constexpr int pickUpTimeoutMs = 2000;

    /** Runs work as described above and says where it ran. */
    static Outcome call (const std::function<void()>& work, int timeoutMs = pickUpTimeoutMs);
};
