#pragma once

#include <csignal>
#include <functional>
#include <iterator>

#include <juce_events/juce_events.h>

/**
    Turns SIGTERM and SIGHUP (a logout, a closed terminal, a service manager stopping the
    application) into the standalone application's own quit, so its settings and state are saved
    as when the user quits. The framework handles neither, so each would end the process at once.

    The signal handler only writes the signal's number into a pipe, which is async-signal-safe;
    the message thread's event loop notices the pipe and calls the quit function there. Each
    signal is taken up once: a second one ends the process as the system's default does, should
    the quit not come through. One object at a time; the signals are handled as before once it
    goes.
*/
class ZRKStandaloneQuitSignals
{
public:
    /** The signals taken up. */
    static constexpr int quitSignals[] { SIGTERM, SIGHUP };

    /** Takes up the signals from now on and calls quit on the message thread for each. */
    explicit ZRKStandaloneQuitSignals (std::function<void()> quit);

    /** Gives the signals back their previous handling. */
    ~ZRKStandaloneQuitSignals();

    /** False when the pipe could not be made: the signals keep the system's handling. */
    bool isActive() const noexcept { return readEnd >= 0; }

private:
    void _takeUpSignals();

    std::function<void()> onQuit;
    int readEnd = -1, writeEnd = -1;
    struct sigaction previousActions[std::size (quitSignals)] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKStandaloneQuitSignals)
};
