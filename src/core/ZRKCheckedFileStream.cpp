/*
 * Writes bytes straight to a file descriptor through system calls and keeps the first error in a
 * status that later failures leave alone. The position advances with each accepted chunk, and once
 * closed the descriptor is -1, so the destructor does not close it again.
 */
#include "core/ZRKCheckedFileStream.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

ZRKCheckedFileStream::ZRKCheckedFileStream (int fileDescriptor) : descriptor (fileDescriptor) {}

ZRKCheckedFileStream::~ZRKCheckedFileStream()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

void ZRKCheckedFileStream::_fail (const char* step)
{
    // Only the first failure is kept, since later ones may merely follow from it.
    if (status.wasOk())
        status = juce::Result::fail (juce::String (step) + " failed: " + juce::String (std::strerror (errno)));
}

bool ZRKCheckedFileStream::setPosition (juce::int64 newPosition)
{
    if (descriptor < 0 || ::lseek (descriptor, static_cast<off_t> (newPosition), SEEK_SET) != static_cast<off_t> (newPosition))
    {
        _fail ("seek");
        return false;
    }

    position = newPosition;
    return true;
}

bool ZRKCheckedFileStream::write (const void* data, size_t numBytes)
{
    const auto* bytes = static_cast<const char*> (data);

    while (numBytes > 0)
    {
        if (descriptor < 0)
            errno = EBADF;

        const auto written = descriptor >= 0 ? ::write (descriptor, bytes, numBytes) : -1;

        // A signal interrupted the call before any byte was taken, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
        {
            if (written == 0)
                errno = ENOSPC; // no progress and no reason given: the disk took nothing more

            _fail ("write");
            return false;
        }

        // If 6 of 10 bytes were taken, the next round offers the remaining 4.
        bytes += written;
        numBytes -= static_cast<size_t> (written);
        position += written;
    }

    return true;
}

juce::Result ZRKCheckedFileStream::close (bool syncToDisk)
{
    if (descriptor < 0)
        return status;

    // A failed sync still goes on to the close, so the descriptor is released.
    if (syncToDisk && ::fsync (descriptor) != 0)
        _fail ("sync");

    if (::close (descriptor) != 0)
        _fail ("close");

    descriptor = -1;
    return status;
}
