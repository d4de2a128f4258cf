/*
 * Writes text straight to the standard output's descriptor and remembers the first error. Once
 * that is set, by hold or by a failed write, print writes nothing more and close reports it.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vrex::render::StandardOutput
{
    namespace
    {
        /** The cause of the first failure; 0 while every write succeeded. */
        int firstStandardOutputError = 0;
    }

    void hold()
    {
        if (::fcntl (STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
            return;

        firstStandardOutputError = EBADF;
        const auto nothing = ::open ("/dev/null", O_WRONLY | O_CLOEXEC);

        // open returns the lowest free number, so it may already be the standard output; if the
        // standard input is closed too, it is 0 and must be copied over.
        if (nothing >= 0 && nothing != STDOUT_FILENO)
        {
            ::dup2 (nothing, STDOUT_FILENO);
            ::close (nothing);
        }
    }

    void print (const juce::String& text)
    {
        const auto* bytes = text.toRawUTF8();
        auto remaining = static_cast<size_t> (text.getNumBytesAsUTF8());

        while (remaining > 0 && firstStandardOutputError == 0)
        {
            const auto written = ::write (STDOUT_FILENO, bytes, remaining);

            // Interrupted by a signal before writing anything, so the same bytes are tried again.
            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
            {
                // A write of 0 bytes sets no errno, so a full disk is reported.
                firstStandardOutputError = written < 0 ? errno : ENOSPC;
                return;
            }

            bytes += written;
            remaining -= static_cast<size_t> (written);
        }
    }

    juce::String close()
    {
        if (firstStandardOutputError == 0 && ::close (STDOUT_FILENO) != 0 && errno != EBADF)
            firstStandardOutputError = errno;

        return firstStandardOutputError == 0 ? juce::String() : juce::String (std::strerror (firstStandardOutputError));
    }
}
