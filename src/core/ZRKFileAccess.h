#pragma once

#include <juce_core/juce_core.h>

/**
    The permission checks and the one repair behind the support folders' write-access check.
    The product uses the system's; tests put in their own to reach every outcome, which the
    system's answers cannot show when the tests run with full rights.
*/
class ZRKFileAccess
{
public:
    virtual ~ZRKFileAccess() = default;

    /** True when the process may read the entry (false for an empty path or a missing entry). */
    virtual bool canRead (const juce::File& entry) = 0;

    /** True when the process may write the entry (for a missing entry: its folder). */
    virtual bool canWrite (const juce::File& entry) = 0;

    /** Grants write access to the entry's owner only (never its group or others); true when the change was made. */
    virtual bool grantOwnerWrite (const juce::File& entry) = 0;

    /** The system's checks: POSIX access() and chmod(). */
    static ZRKFileAccess& getSystemAccess();
};
