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

            return access (entry.getFullPathName().toRawUTF8(), W_OK) == 0;
        }

        bool grantOwnerWrite (const juce::File& entry) override
        {
            const auto path = entry.getFullPathName();
            struct stat info {};

            if (path.isEmpty() || stat (path.toRawUTF8(), &info) != 0)
                return false;

            // A folder is written through: its owner needs to enter it as well.
            const mode_t grant = S_ISDIR (info.st_mode) ? (S_IWUSR | S_IXUSR) : S_IWUSR;
            return chmod (path.toRawUTF8(), static_cast<mode_t> ((info.st_mode & 07777u) | grant)) == 0;
        }
    };
}

ZRKFileAccess& ZRKFileAccess::getSystemAccess()
{
    static SystemFileAccess systemAccess;
    return systemAccess;
}
