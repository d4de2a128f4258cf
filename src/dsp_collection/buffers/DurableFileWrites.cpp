#include "dsp_collection/buffers/DurableFileWrites.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DspCollection
{
    namespace
    {
        constexpr long long durableWriteFailure = -1;
        /** Permission bits of a new file before the process's umask, as the C library creates it. */
        constexpr mode_t durableNewFileMode = 0666;
        constexpr mode_t durablePermissionBits = 07777;
        /** Links followed before a chain counts as a loop (the kernel's own limit). */
        constexpr int durableLongestLinkChain = 40;
        /** Names tried before the temporary counts as not creatable. */
        constexpr int durableTemporaryAttempts = 100;

        bool _isWritablePathName (const char* path)
        {
            return path != nullptr && path[0] != '\0';
        }

        /** Writes all bytes, resuming after interruptions and partial writes; returns how many
            were written before the first error. */
        std::size_t _writeAllBytes (int descriptor, const void* bytes, std::size_t size)
        {
            const auto* next = static_cast<const char*> (bytes);
            std::size_t written = 0;

            while (written < size)
            {
                const ssize_t result = ::write (descriptor, next + written, size - written);

                if (result < 0 && errno == EINTR)
                    continue;

                if (result <= 0)
                    break;

                written += static_cast<std::size_t> (result);
            }

            return written;
        }

        /** Syncs and closes; true only when both succeeded. The descriptor is closed either way. */
        bool _syncAndClose (int descriptor)
        {
            const bool synced = ::fsync (descriptor) == 0;
            const bool closed = ::close (descriptor) == 0;
            return synced && closed;
        }

        /** The path a chain of symbolic links starting at path ends at (path itself when it is no
            link, or names nothing yet); empty for a chain that loops or cannot be read. */
        std::string _finalLinkTarget (std::string path)
        {
            for (int hop = 0; hop <= durableLongestLinkChain; ++hop)
            {
                struct stat info {};

                if (::lstat (path.c_str(), &info) != 0 || ! S_ISLNK (info.st_mode))
                    return path;

                std::error_code error;
                const std::filesystem::path link = std::filesystem::read_symlink (path, error);

                if (error)
                    return {};

                path = link.is_absolute() ? link.string() : (std::filesystem::path (path).parent_path() / link).string();
            }

            return {};
        }

        /** A temporary in target's folder under a name no other save uses at the same time: the
            process id and a counter, created exclusively so that no existing file is touched. */
        int _createTemporaryBeside (const std::string& target, mode_t mode, std::string& temporary)
        {
            static std::atomic<unsigned> nextNumber { 0 };
            const std::filesystem::path folder = std::filesystem::path (target).parent_path();

            for (int attempt = 0; attempt < durableTemporaryAttempts; ++attempt)
            {
                const std::string name = ".replace-" + std::to_string (::getpid()) + "-"
                                         + std::to_string (nextNumber.fetch_add (1)) + ".tmp";
                temporary = (folder / name).string();
                const int descriptor = ::open (temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);

                if (descriptor >= 0 || errno != EEXIST)
                    return descriptor;
            }

            return -1;
        }
    }

    bool replaceFileContents (const char* path, const void* bytes, std::size_t size)
    {
        if (! _isWritablePathName (path))
            return false;

        const std::string target = _finalLinkTarget (path);

        if (target.empty())
            return false;

        struct stat existing {};
        const bool exists = ::stat (target.c_str(), &existing) == 0;

        if (exists && ! S_ISREG (existing.st_mode))
            return false;

        // Created no wider than the target's permissions, then given exactly those.
        const mode_t mode = exists ? (existing.st_mode & durablePermissionBits) : durableNewFileMode;
        std::string temporary;
        const int descriptor = _createTemporaryBeside (target, mode, temporary);

        if (descriptor < 0)
            return false;

        const bool written = (! exists || ::fchmod (descriptor, mode) == 0)
                             && _writeAllBytes (descriptor, bytes, size) == size;
        const bool stored = _syncAndClose (descriptor) && written;

        if (stored && ::rename (temporary.c_str(), target.c_str()) == 0)
            return true;

        ::unlink (temporary.c_str());
        return false;
    }

    long long appendToFile (const char* path, const void* bytes, std::size_t size)
    {
        if (! _isWritablePathName (path))
            return durableWriteFailure;

        const int descriptor = ::open (path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, durableNewFileMode);

        if (descriptor < 0)
            return durableWriteFailure;

        const std::size_t written = _writeAllBytes (descriptor, bytes, size);
        return _syncAndClose (descriptor) ? static_cast<long long> (written) : durableWriteFailure;
    }
}
