#pragma once

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /**
        Runs work on a thread of its own and says whether it ended while no writer had opened the
        named pipe. Opening a pipe to read it waits for a writer, for good if none comes: work
        stuck there is let go by writers that open and close the pipe, so that the fault fails the
        test rather than hangs it.
    */
    inline bool endsWithoutAWriterOnThePipe (const juce::File& pipe, const std::function<void()>& work)
    {
        // Only a guard against a hang: work that does not wait on the pipe ends far sooner.
        constexpr std::chrono::seconds hangGuard { 30 };
        constexpr std::chrono::milliseconds writerInterval { 10 };

        auto running = std::async (std::launch::async, work);
        const auto ended = running.wait_for (hangGuard) == std::future_status::ready;

        while (running.wait_for (writerInterval) != std::future_status::ready)
            if (const auto writer = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
                ::close (writer);

        running.get();
        return ended;
    }
}
