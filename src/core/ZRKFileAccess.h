#pragma once

#include <juce_core/juce_core.h>

/**
    The permission checks behind the support folders' write-access check. Nothing here changes a
    permission: a folder or file the user made read-only stays so, and writing there is refused.
    The product uses the system's; tests put in their own to reach every outcome, which the
    system's answers cannot show when the tests run with full rights.
*/
class ZRKFileAccess
{
public:
    virtual ~ZRKFileAccess() = default;

    /** True when the process may read the entry (false for an empty path or a missing entry). */
    virtual bool canRead (const juce::File& entry) = 0;

    /**
        True when the process may write the entry (for a missing entry: its folder) and the entry
        carries a write permission for someone: one made read-only counts so even for root.
    */
    virtual bool canWrite (const juce::File& entry) = 0;

    /** The system's checks: POSIX access() and the entry's permission bits. */
    static ZRKFileAccess& getSystemAccess();
};
