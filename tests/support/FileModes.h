#pragma once

#include <sys/stat.h>

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /** The permission bits of an entry itself (a link is not followed); 0 when it does not exist. */
    inline mode_t modeOf (const juce::File& entry)
    {
        struct stat info {};
        return ::lstat (entry.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }

    /** The process's umask for the scope, as a user's shell sets it. */
    struct ScopedUmask
    {
        explicit ScopedUmask (mode_t mask) : previous (::umask (mask)) {}
        ~ScopedUmask() { ::umask (previous); }

        const mode_t previous;
    };
}
