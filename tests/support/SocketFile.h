#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /** A Unix socket bound at a path while it lives, so a socket stands there as a file's kind. */
    struct SocketFile
    {
        explicit SocketFile (const juce::File& path) : descriptor (::socket (AF_UNIX, SOCK_STREAM, 0))
        {
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            path.getFullPathName().copyToUTF8 (address.sun_path, sizeof (address.sun_path));
            bound = descriptor >= 0 && ::bind (descriptor, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
        }

        ~SocketFile()
        {
            if (descriptor >= 0)
                ::close (descriptor);
        }

        const int descriptor;
        bool bound = false;

        JUCE_DECLARE_NON_COPYABLE (SocketFile)
    };
}
