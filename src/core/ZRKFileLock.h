#pragma once

#include <memory>

#include <juce_core/juce_core.h>

/**
    Exclusive use of a file that every instance on the machine shares. It excludes every other
    holder: other processes, other threads, and another copy of this library loaded into the same
    process (a host running two plug-in formats), because each holder locks a descriptor of its
    own on a lock file beside the guarded file (flock locks belong to the open file, not to the
    process). Holders in this copy of the library take turns on a mutex first, so only one of them
    at a time asks for the file's lock. The lock file is made once, with the mode the umask gives, and never removed;
    it is opened without following a link and used only when it is a regular file.
*/
class ZRKFileLock
{
public:
    /** A lock for the file; nothing is held until enter succeeds. */
    explicit ZRKFileLock (const juce::File& guardedFile);

    /** Releases the lock if it is held. */
    ~ZRKFileLock();

    /**
        Waits up to the time limit for the lock; true when it is held. A lock file that cannot be
        made or opened, or is a link, a folder, a pipe or a device, fails at once, with the reason
        in getLockFileProblem.
    */
    bool enter (int timeoutMilliseconds);

    /**
        After a failed enter: why the lock file could not be made or opened, as a sentence for the
        user; empty when it was opened and another holder kept the lock past the time limit.
    */
    const juce::String& getLockFileProblem() const { return lockFileProblem; }

    /** After a failed enter: why, as a sentence for the user (the lock file's problem, or that another holder kept the lock). */
    juce::String describeRefusal() const;

    /** Releases the lock; nothing when it is not held. */
    void exit();

    bool isHeld() const { return descriptor >= 0; }

    /** The file whose lock guards the given file. */
    static juce::File getLockFile (const juce::File& guardedFile);

private:
    struct ProcessTurn;
    static std::shared_ptr<ProcessTurn> _turnFor (const juce::String& lockPath);

    juce::String guardedPath;
    juce::File lockFile;
    juce::String lockFileProblem;
    std::shared_ptr<ProcessTurn> turn;
    bool holdsTurn = false;
    int descriptor = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFileLock)
};
