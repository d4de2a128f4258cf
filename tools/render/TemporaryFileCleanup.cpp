#include "TemporaryFileCleanup.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace vrex::render::TemporaryFileCleanup
{
    namespace
    {
        /** The tool writes an output and a state file at most. */
        constexpr int cleanupSlots = 4;
        constexpr std::array<int, 2> cleanupSignals { SIGINT, SIGTERM };

        // A path is written before its flag is set and read by the handler only behind a set flag.
        char cleanupPaths[cleanupSlots][PATH_MAX] {};
        std::atomic<bool> cleanupSlotUsed[cleanupSlots] {};

        void removeTemporariesAndExit (int signal)
        {
            for (int slot = 0; slot < cleanupSlots; ++slot)
                if (cleanupSlotUsed[slot].load())
                    ::unlink (cleanupPaths[slot]);

            ::signal (signal, SIG_DFL);
            ::raise (signal);
        }
    }

    void install()
    {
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
