#pragma once

#include <atomic>
#include <string>
#include <thread>

#include <sys/types.h>

namespace vrex::test
{
    /**
        An X display that no server answers, for proving that code connects to none: a socket
        listening where Xlib looks for display "unix:N" on Linux, the abstract socket
        "@/tmp/.X11-unix/XN", which it tries first (and, while that one listens, only), on a
        display number no server and no file socket uses.

        A connection is never accepted. A thread of its own watches the socket; at the first
        connection that arrives it notes it and closes the socket, so the client is refused
        at once instead of waiting for a server's greeting that never comes.
    */
    class UnansweredDisplay
    {
    public:
        UnansweredDisplay();
        ~UnansweredDisplay();

        UnansweredDisplay (const UnansweredDisplay&) = delete;
        UnansweredDisplay& operator= (const UnansweredDisplay&) = delete;

        /** False when no free display number could be taken; nothing is then watched. */
        bool isListening() const noexcept { return watcher.joinable(); }

        /** The value for DISPLAY that leads Xlib here and to no other socket ("unix:N"). */
        std::string getName() const;

        /**
            Starts the named child body (see startChildBody) with DISPLAY naming this display. The
            child holds no copy of the listening socket, so that closing it here refuses the
            child's connection.
        */
        pid_t startClient (const std::string& bodyName) const;

        /**
            Stops watching and tells whether any client tried to connect. Call once the clients
            have ended: a connection still waiting in the socket's queue counts too.
        */
        bool stopAndTellWhetherConnectedTo();

    private:
        void watch();

        int listener = -1;
        int displayNumber = -1;
        std::atomic<bool> connected { false };
        std::atomic<bool> stopping { false };
        std::thread watcher;
    };
}
