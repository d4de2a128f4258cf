#include "core/ZRKFileAccess.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ZRKFileKind.h"

namespace
{
    constexpr mode_t anyWritePermission = S_IWUSR | S_IWGRP | S_IWOTH;

    class SystemFileAccess final : public ZRKFileAccess
    {
    public:
        bool canRead (const juce::File& entry) override
        {
            const auto path = entry.getFullPathName();
            return path.isNotEmpty() && access (path.toRawUTF8(), R_OK) == 0;
        }

        bool canWrite (const juce::File& entry) override
        {
            if (entry.getFullPathName().isEmpty())
                return false;

            if (! entry.exists())
                return canWrite (entry.getParentDirectory());

            // An entry that carries no write permission at all was made read-only on purpose; a
            // process that may override permissions (root) leaves it so as well.
            const auto path = entry.getFullPathName().toRawUTF8();
            struct stat info {};
            return stat (path, &info) == 0 && (info.st_mode & anyWritePermission) != 0 && access (path, W_OK) == 0;
        }
    };

    juce::String fileAccessSystemError() { return juce::String (std::strerror (errno)); }

    /**
        Why an entry that may not be written is refused: "is read-only" when it carries no write
        permission for anyone, else "cannot be written" with the system's reason (another user's
        file, a read-only file system).
    */
    juce::String describeUnwritable (const juce::File& entry)
    {
        const auto path = entry.getFullPathName().toRawUTF8();
        struct stat info {};

        if (::stat (path, &info) == 0 && (info.st_mode & anyWritePermission) == 0)
            return "is read-only";

        return ::access (path, W_OK) != 0 ? "cannot be written (" + fileAccessSystemError() + ")" : juce::String ("is read-only");
    }

    /**
        The sticky rule (the bit that shared folders such as /tmp carry): in such a folder only the
        file's owner, the folder's owner or root may remove or rename over a file, whoever may
        write the folder.
    */
    bool mayReplaceInStickyFolder (const struct stat& file, const struct stat& folder) noexcept
    {
        const auto user = ::geteuid();
        return (folder.st_mode & S_ISVTX) == 0 || user == 0 || user == file.st_uid || user == folder.st_uid;
    }
}

juce::String ZRKFileAccess::findWriteRefusal (const juce::File& target)
{
    const auto folder = target.getParentDirectory();
    const auto path = target.getFullPathName();
    const auto folderPath = folder.getFullPathName();
    struct stat folderInfo {}, info {};

    const auto folderFound = ::stat (folderPath.toRawUTF8(), &folderInfo) == 0;

    if (! folderFound && errno != ENOENT && errno != ENOTDIR)
        return "cannot inspect the folder " + folderPath + ": " + fileAccessSystemError();

    if (! folderFound || ! S_ISDIR (folderInfo.st_mode))
        return "the folder " + folderPath + " does not exist";

    const auto exists = ::lstat (path.toRawUTF8(), &info) == 0;

    if (! exists && errno != ENOENT)
        return "cannot inspect " + path + ": " + fileAccessSystemError();

    if (exists && ! S_ISREG (info.st_mode))
        return path + " is " + juce::String (ZRKFileKind::describe (info.st_mode)) + ", not a regular file";

    if (! canWrite (folder))
        return "the folder " + folderPath + " " + describeUnwritable (folder);

    if (! exists)
        return {};

    if ((info.st_mode & anyWritePermission) == 0 || ! canWrite (target))
        return "the file " + path + " " + describeUnwritable (target);

    if (! mayReplaceInStickyFolder (info, folderInfo))
        return "the file " + path + " belongs to another user in the shared folder " + folderPath
             + " (sticky), where only its owner, the folder's owner or root may replace it";

    return {};
}

ZRKFileAccess& ZRKFileAccess::getSystemAccess()
{
    static SystemFileAccess systemAccess;
    return systemAccess;
}
