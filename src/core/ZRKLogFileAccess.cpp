#include "core/ZRKLogFileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    /** A new log is readable as the umask allows and writable by its owner alone. */
    constexpr mode_t newLogFileMode = 0644;

    ZRKLogFileAccess::Opened openChecked (const char* path, int flags) noexcept
    {
        // O_NOFOLLOW: a link at the log's path is refused, wherever it points.
        const auto descriptor = ::open (path, flags | O_NOFOLLOW | O_CLOEXEC, newLogFileMode);

        if (descriptor < 0)
            return {};

        // Checked through what was opened, so a file swapped in meanwhile is what gets checked.
        struct stat info {};
        ZRKLogFileAccess::Opened opened;

        if (::fstat (descriptor, &info) != 0)
            opened.outcome = ZRKLogFileAccess::Outcome::cannotOpen;
        else if (! S_ISREG (info.st_mode))
            opened.outcome = ZRKLogFileAccess::Outcome::notARegularFile;
        else if (info.st_uid != ::geteuid())
            opened.outcome = ZRKLogFileAccess::Outcome::notTheUsers;
        else if (info.st_nlink > 1)
            opened.outcome = ZRKLogFileAccess::Outcome::hasOtherNames; // records would land in that other file
        else
            opened.outcome = ZRKLogFileAccess::Outcome::opened;

        if (opened.outcome != ZRKLogFileAccess::Outcome::opened)
        {
            ::close (descriptor);
            return opened;
        }

        opened.descriptor = descriptor;
        opened.writableByOthers = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        return opened;
    }
}

ZRKLogFileAccess::Opened ZRKLogFileAccess::openForAppending (const char* path) noexcept
{
    // O_NONBLOCK: a pipe planted at the path must not hold the writer until someone reads it.
    return openChecked (path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK);
}

ZRKLogFileAccess::Opened ZRKLogFileAccess::openForReading (const char* path) noexcept
{
    return openChecked (path, O_RDONLY | O_NONBLOCK);
}
