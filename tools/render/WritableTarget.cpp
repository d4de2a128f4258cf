#include "WritableTarget.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ZRKFileAccess.h"
#include "core/ZRKReplacedFile.h"

namespace vrex::render
{
    namespace
    {
        /** Why the entry may not be written: it carries no write permission, or the system says why not. */
        juce::String reasonItCannotBeWritten (const juce::File& entry)
        {
            struct stat info {};
            const auto path = entry.getFullPathName().toRawUTF8();

            if (::stat (path, &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                return "it carries no write permission";

            return ::access (path, W_OK) != 0 ? juce::String (std::strerror (errno)) : juce::String ("it may not be written");
        }
    }

    juce::String refusalForReplacing (const juce::File& target)
    {
        if (auto refusal = ZRKReplacedFile::refusalFor (target); refusal.isNotEmpty())
            return refusal;

        auto& access = ZRKFileAccess::getSystemAccess();

        if (target.existsAsFile() && ! access.canWrite (target))
            return target.getFullPathName() + " is not replaced (" + reasonItCannotBeWritten (target) + "); nothing was rendered";

        const auto folder = target.getParentDirectory();

        if (! access.canWrite (folder))
            return "the folder " + folder.getFullPathName() + " cannot be written (" + reasonItCannotBeWritten (folder)
                 + "), so " + target.getFileName() + " cannot be put there; nothing was rendered";

        return {};
    }
}
