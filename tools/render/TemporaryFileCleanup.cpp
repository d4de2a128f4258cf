#include "TemporaryFileCleanup.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace vrex::render::TemporaryFileCleanup
{
    namespace
    {
        /** The tool writes an output and a state file at most, and keeps the old output aside while the state replaces its file. */
        constexpr int cleanupSlots = 4;

        /**
            Every signal whose default action ends the process and that a handler can catch: the
            requests to stop (a closed terminal or remote session, Ctrl-C, kill), the CPU limit and
            the timers, a write to a closed pipe, and the crashes. The file-size limit's signal is
            ignored by the tool, so that the write fails with its reason instead.
        */
        constexpr std::array cleanupSignals { SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                                              SIGXCPU, SIGVTALRM, SIGPROF, SIGABRT, SIGSEGV, SIGBUS, SIGILL,
                                              SIGFPE, SIGSYS, SIGTRAP };

        // A path is written before its flag is set and read by the handler only behind a set flag.
        char cleanupPaths[cleanupSlots][PATH_MAX] {};
        std::atomic<bool> cleanupSlotUsed[cleanupSlots] {};

        void removeTemporaries()
        {
            for (int slot = 0; slot < cleanupSlots; ++slot)
                if (cleanupSlotUsed[slot].load())
                    ::unlink (cleanupPaths[slot]);
        }

        void removeTemporariesAndExit (int signal)
        {
            removeTemporaries();
            ::signal (signal, SIG_DFL);
            ::raise (signal);
        }
    }

    void install()
    {
        // A library that ends the process with exit() (Xlib does when its display goes away) runs this.
        std::atexit (removeTemporaries);

        struct sigaction action {};
        action.sa_handler = removeTemporariesAndExit;
        sigemptyset (&action.sa_mask);

        for (const auto signal : cleanupSignals)
            sigaddset (&action.sa_mask, signal);

        // A signal the tool was started with ignored (SIGINT in a background job) stays ignored.
        for (const auto signal : cleanupSignals)
        {
            struct sigaction previous {};

            if (::sigaction (signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
                ::sigaction (signal, &action, nullptr);
        }
    }

    int add (const juce::File& temporary)
    {
        const auto path = temporary.getFullPathName().toStdString();

        for (int slot = 0; slot < cleanupSlots; ++slot)
        {
            if (! cleanupSlotUsed[slot].load() && path.size() < PATH_MAX)
            {
                std::memcpy (cleanupPaths[slot], path.c_str(), path.size() + 1);
                cleanupSlotUsed[slot] = true;
                return slot;
            }
        }

        return -1;
    }

    void remove (int slot)
    {
        if (juce::isPositiveAndBelow (slot, cleanupSlots))
            cleanupSlotUsed[slot] = false;
    }
}
