#pragma once

#include <juce_core/juce_core.h>

/**
    The permission checks behind every write-access check, and the one answer to "may this file be
    written?" built on them. Nothing here changes a permission: a folder or file the user made
    read-only stays so, and writing there is refused. The product uses the system's; tests put in
    their own to reach every outcome, which the system's answers cannot show when the tests run
    with full rights.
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

    /**
        Why the target may not be written, as a sentence for the user, or empty when it may: the one
        answer the checked writer (ZRKReplacedFile), the settings' and favourites' access check
        (ZRKPaths::findWriteRefusal) and the render tool give. A file is written by a new file beside
        it that is renamed over it, so the answer covers the file and its folder alike. Refused:
        - a missing folder ("the folder /p does not exist");
        - anything but a regular file at the path, a link included ("/p/f is a pipe (FIFO), not a
          regular file", in the words of ZRKFileKind);
        - a folder that may not be written ("the folder /p is read-only", or "cannot be written" with
          the system's reason);
        - a file without any write permission, which the user made read-only (for root too: "the
          file /p/f is read-only"), or one this process may not write;
        - a file of another user in a shared folder with the sticky bit (such as /tmp), where only
          the file's owner, the folder's owner or root may rename over it.
        Permissions are judged by canWrite, so checks put in for tests reach every outcome.
    */
    juce::String findWriteRefusal (const juce::File& target);

    /** The system's checks: POSIX access() and the entry's permission bits. */
    static ZRKFileAccess& getSystemAccess();
};
