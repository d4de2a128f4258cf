#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vrex::test
{
    /**
        Lets a parent wait until the child bodies it started have come to a point, and hold them
        there until it lets them all go at once. Each child says it has arrived through one pipe
        and then waits at a second, whose writing end only the parent holds: a child body is a new
        program, so without this its start-up alone would decide when it gets there.
    */
    class ChildRendezvous
    {
    public:
        ChildRendezvous()
        {
            // The children get the arrivals' writing end and the gate's reading end only.
            valid = ::pipe (arrivals) == 0 && ::pipe (gate) == 0
                 && ::fcntl (arrivals[0], F_SETFD, FD_CLOEXEC) == 0 && ::fcntl (gate[1], F_SETFD, FD_CLOEXEC) == 0;
        }

        ~ChildRendezvous()
        {
            for (auto* end : { &arrivals[0], &arrivals[1], &gate[0], &gate[1] })
                closeEnd (*end);
        }

        ChildRendezvous (const ChildRendezvous&) = delete;
        ChildRendezvous& operator= (const ChildRendezvous&) = delete;

        /** False when the pipes could not be made. */
        bool isValid() const noexcept { return valid; }

        /** What a child body is given, for arrive(). */
        std::vector<std::string> childArguments() const { return { std::to_string (arrivals[1]), std::to_string (gate[0]) }; }

        /**
            Waits until count children have arrived, at most limit; false when fewer did (a child
            that ended first counts as never arriving). Start every child before calling this.
        */
        bool waitForArrivals (int count, std::chrono::milliseconds limit)
        {
            closeEnd (arrivals[1]);
            const auto deadline = std::chrono::steady_clock::now() + limit;

            for (int arrived = 0; arrived < count;)
            {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());
                pollfd readable { arrivals[0], POLLIN, 0 };
                char byte;

                if (left.count() <= 0 || ::poll (&readable, 1, static_cast<int> (left.count())) <= 0 || ::read (arrivals[0], &byte, 1) != 1)
                    return false;

                ++arrived;
            }

            return true;
        }

        /** Lets every child waiting in arrive() go at once. */
        void release()
        {
            closeEnd (gate[1]);
        }

        /**
            In a child body: says it has arrived, from the arguments childArguments() gave (starting
            at first), and with waitForRelease waits until the parent lets it go.
        */
        static void arrive (const std::vector<std::string>& arguments, std::size_t first, bool waitForRelease)
        {
            const char byte = 1;
            [[maybe_unused]] const auto told = ::write (std::stoi (arguments.at (first)), &byte, 1);

            if (! waitForRelease)
                return;

            char released;
            [[maybe_unused]] const auto letGo = ::read (std::stoi (arguments.at (first + 1)), &released, 1);
        }

    private:
        static void closeEnd (int& end)
        {
            if (end >= 0)
                ::close (end);

            end = -1;
        }

        int arrivals[2] { -1, -1 }, gate[2] { -1, -1 };
        bool valid = false;
    };
}
