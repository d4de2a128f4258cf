#include "core/ZRKStaleTemporaries.h"

#include <ctime>
#include <mutex>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ZRKLogger.h"
#include "core/ZRKReplacedFile.h"

namespace
{
    constexpr juce::int64 staleTemporaryMillisecondsPerSecond = 1000;

    /** True for a temporary an interrupted write of this user left, and no one else's file. */
    bool isStaleTemporary (const juce::File& file)
    {
        if (! ZRKReplacedFile::isTemporaryName (file.getFileName()))
            return false;

        struct stat info {};

        if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
            return false;

        // A file with a second name is some other file, planted under such a name; one written
        // "in the future" (a clock set back) is not known to be old: both stay.
        const auto ageMs = (static_cast<juce::int64> (std::time (nullptr)) - static_cast<juce::int64> (info.st_mtime))
                         * staleTemporaryMillisecondsPerSecond;
        return S_ISREG (info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1 && ageMs >= ZRKStaleTemporaries::staleAfterMs;
    }
}

juce::Array<juce::File> ZRKStaleTemporaries::removeFrom (const juce::File& folder, bool recursive)
{
    juce::Array<juce::File> removed;

    if (! folder.isDirectory())
        return removed;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, recursive, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto file = entry.getFile();

        if (isStaleTemporary (file) && ::unlink (file.getFullPathName().toRawUTF8()) == 0)
        {
            removed.add (file);
            ZRKLogger::writeUnfiltered ("Removed the temporary file of an interrupted write: " + file.getFullPathName(), ZRKLogger::info);
        }
    }

    return removed;
}

juce::Array<juce::File> ZRKStaleTemporaries::removeOnceFrom (const juce::File& folder, bool recursive)
{
    static std::mutex doneLock;
    static std::set<juce::String> done;

    {
        const std::lock_guard<std::mutex> lock (doneLock);

        if (! done.insert (folder.getFullPathName()).second)
            return {};
    }

    return removeFrom (folder, recursive);
}
