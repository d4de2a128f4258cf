#include "plugin/ZRKStandaloneQuitSignals.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace
{
    /** The pipe's end the handler writes to, or -1; lock-free, so the handler may read it. */
    std::atomic<int> quitSignalPipe { -1 };
    static_assert (std::atomic<int>::is_always_lock_free);

    void noteQuitSignal (int signalNumber)
    {
        // Async-signal-safe: one write, which never waits (the pipe does not block), errno kept.
        const auto savedErrno = errno;
        const auto number = static_cast<unsigned char> (signalNumber);

        if (const auto pipeEnd = quitSignalPipe.load(); pipeEnd >= 0)
            (void) ::write (pipeEnd, &number, 1);

        errno = savedErrno;
    }
}

ZRKStandaloneQuitSignals::ZRKStandaloneQuitSignals (std::function<void()> quit)
    : onQuit (std::move (quit))
{
    int ends[2] {};

    if (::pipe2 (ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    readEnd = ends[0];
    writeEnd = ends[1];
    quitSignalPipe = writeEnd;

    juce::LinuxEventLoop::registerFdCallback (readEnd, [this] (int descriptor)
    {
        unsigned char numbers[16];
        while (::read (descriptor, numbers, sizeof (numbers)) > 0) {}

        if (onQuit)
            onQuit();
    });

    _takeUpSignals();
}

void ZRKStandaloneQuitSignals::_takeUpSignals()
{
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset (&action.sa_mask);
    // Once only, then the system's default again; calls the signal interrupts go on.
    action.sa_flags = static_cast<int> (SA_RESETHAND | SA_RESTART); // SA_RESETHAND is the sign bit

    for (size_t i = 0; i < std::size (quitSignals); ++i)
        sigaction (quitSignals[i], &action, &previousActions[i]);
}

ZRKStandaloneQuitSignals::~ZRKStandaloneQuitSignals()
{
    if (! isActive())
        return;

    for (size_t i = 0; i < std::size (quitSignals); ++i)
        sigaction (quitSignals[i], &previousActions[i], nullptr);

    quitSignalPipe = -1;
    juce::LinuxEventLoop::unregisterFdCallback (readEnd);
    ::close (readEnd);
    ::close (writeEnd);
}
