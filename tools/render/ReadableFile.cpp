/*
 * Judges a path by its stat record alone, without opening the file, and words any refusal with the
 * caller's name for the file.
 */
#include "ReadableFile.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace vrex::render
{
    juce::String refusalToRead (const juce::File& file, const juce::String& whatItIs)
    {
        const auto path = file.getFullPathName();
        struct stat info {};

        // stat follows links, so a link is judged by its target and a dangling one counts as
        // missing. Other failures, such as a folder that may not be searched, carry the system's
        // own text.
        if (::stat (path.toRawUTF8(), &info) != 0)
            return errno == ENOENT ? "no " + whatItIs + " at " + path
                                   : "cannot read " + path + ": " + juce::String (std::strerror (errno));

        if (S_ISREG (info.st_mode))
            return {};

        const auto* kind = S_ISDIR (info.st_mode)                              ? "a folder"
                         : S_ISCHR (info.st_mode) || S_ISBLK (info.st_mode)    ? "a device"
                         : S_ISFIFO (info.st_mode)                             ? "a pipe (FIFO)"
                         : S_ISSOCK (info.st_mode)                             ? "a socket"
                                                                               : "something else";
        return path + " is " + juce::String (kind) + ", not a regular file: the " + whatItIs + " must be one";
    }
}
