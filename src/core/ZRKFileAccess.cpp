#include "core/ZRKFileAccess.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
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
            return stat (path, &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access (path, W_OK) == 0;
        }
    };
}

ZRKFileAccess& ZRKFileAccess::getSystemAccess()
{
    static SystemFileAccess systemAccess;
    return systemAccess;
}
