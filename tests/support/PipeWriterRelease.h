#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /**
        Runs work on the calling thread and says whether it ended while no writer had opened the
        named pipe. Opening a pipe to read it waits for a writer, for good if none comes: work
        stuck there is let go by writers that another thread opens and closes on the pipe once
        the work has run far longer than it should, so that the fault fails the test rather than
        hangs it.
    */
    inline bool endsWithoutAWriterOnThePipe (const juce::File& pipe, const std::function<void()>& work)
    {
        // Only a guard against a hang: work that does not wait on the pipe ends far sooner.
        constexpr std::chrono::seconds hangGuard { 30 };
        constexpr std::chrono::milliseconds writerInterval { 10 };

        std::atomic<bool> ended { false }, released { false };
        std::thread releaser ([&]
        {
            const auto deadline = std::chrono::steady_clock::now() + hangGuard;

            while (! ended)
            {
                if (std::chrono::steady_clock::now() >= deadline)
                {
                    if (const auto writer = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
                    {
                        released = true;
                        ::close (writer);
                    }
                }

                std::this_thread::sleep_for (writerInterval);
            }
        });

        work();
        ended = true;
        releaser.join();
        return ! released;
    }
}
