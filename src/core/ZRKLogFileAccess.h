#pragma once

/**
    Opens the shared session log for the logger and the crash handler. The log lives in a folder
    that other local users may be able to write (one an older version made), so the file is
    opened without following a link and kept only when it is a regular file of one name that
    belongs to this process's user: a link, a second name (hard link) of another file or a file
    planted there by someone else is never written through.
    Async-signal-safe, so the crash handler can use it.
*/
namespace ZRKLogFileAccess
{
    /** What became of an open. */
    enum class Outcome
    {
        opened,          ///< the descriptor is open
        cannotOpen,      ///< the system refused (errno says why); a link is refused here too
        notARegularFile, ///< a folder, device or pipe stands at the path
        notTheUsers,     ///< the file belongs to another user
        hasOtherNames,   ///< the file has more than one name: the path is a hard link to a file elsewhere
    };

    struct Opened
    {
        int descriptor = -1; ///< open only when outcome is opened; the caller closes it
        Outcome outcome = Outcome::cannotOpen;
        bool writableByOthers = false; ///< the file's group or other users may change it
    };

    /** Opens the log to append records, creating it (0644, less the umask) when there is none. */
    Opened openForAppending (const char* path) noexcept;

    /** Opens the log to read it; a missing log is cannotOpen. */
    Opened openForReading (const char* path) noexcept;
}
