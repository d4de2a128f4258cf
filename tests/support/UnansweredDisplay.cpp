#include "support/UnansweredDisplay.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/ChildProcesses.h"

namespace vrex::test
{
    namespace
    {
        /** X servers count their display numbers up from 0; these are far above any they take. */
        constexpr int firstDisplayNumber = 4000;
        constexpr int numDisplayNumbersTried = 1000;

        /** Room for the connections of a client that retries, all of them waiting unaccepted. */
        constexpr int connectionQueueLength = 8;

        /** How long the watcher waits for a connection before it looks whether to stop. */
        constexpr int watchIntervalMs = 20;

        std::string socketPathOf (int displayNumber)
        {
            return "/tmp/.X11-unix/X" + std::to_string (displayNumber);
        }

        /** A socket listening under the abstract name of that display's socket; -1 when the number is in use. */
        int listenAsDisplay (int displayNumber)
        {
            const auto path = socketPathOf (displayNumber);

            // Xlib turns to a file socket when the abstract one refuses it; none may be there to answer.
            if (::access (path.c_str(), F_OK) == 0)
                return -1;

            const auto socket = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);

            if (socket < 0)
                return -1;

            // An abstract name is a zero byte and then the path, with no zero at its end.
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::memcpy (address.sun_path + 1, path.data(), path.size());
            const auto length = static_cast<socklen_t> (offsetof (sockaddr_un, sun_path) + 1 + path.size());

            if (::bind (socket, reinterpret_cast<const sockaddr*> (&address), length) != 0
                || ::listen (socket, connectionQueueLength) != 0)
            {
                ::close (socket);
                return -1;
            }

            return socket;
        }

        bool aConnectionWaits (int socket, int timeOutMs)
        {
            pollfd readable { socket, POLLIN, 0 };
            return ::poll (&readable, 1, timeOutMs) > 0 && (readable.revents & POLLIN) != 0;
        }
    }

    UnansweredDisplay::UnansweredDisplay()
    {
        for (int number = firstDisplayNumber; number < firstDisplayNumber + numDisplayNumbersTried; ++number)
        {
            listener = listenAsDisplay (number);

            if (listener >= 0)
            {
                displayNumber = number;
                watcher = std::thread ([this] { watch(); });
                return;
            }
        }
    }

    UnansweredDisplay::~UnansweredDisplay()
    {
        stopAndTellWhetherConnectedTo();
    }

    std::string UnansweredDisplay::getName() const
    {
        return "unix:" + std::to_string (displayNumber);
    }

    pid_t UnansweredDisplay::startClient (const std::string& bodyName) const
    {
        // The listening socket is opened with SOCK_CLOEXEC, so no copy of it reaches the child.
        return startChildBody (bodyName, {}, { "DISPLAY=" + getName() });
    }

    bool UnansweredDisplay::stopAndTellWhetherConnectedTo()
    {
        stopping = true;

        if (watcher.joinable())
            watcher.join();

        return connected;
    }

    void UnansweredDisplay::watch()
    {
        for (;;)
        {
            // Once asked to stop, one last look without waiting.
            const auto lastLook = stopping.load();

            if (aConnectionWaits (listener, lastLook ? 0 : watchIntervalMs))
            {
                connected = true;
                break;
            }

            if (lastLook)
                break;
        }

        ::close (listener);
    }
}
