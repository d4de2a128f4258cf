#include "core/ZRKFileLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

/** The turn of the holders of one lock file inside this copy of the library. */
struct ZRKFileLock::ProcessTurn
{
    std::mutex mutex;
};

namespace
{
    /** How often a busy turn or lock file is tried again. */
    constexpr std::chrono::milliseconds fileLockPollInterval { 5 };
    // Readable by all, so another user's instance can still lock it; writable by its owner alone.
    constexpr mode_t fileLockNewFileMode = 0644;

    /**
        Opens the lock file, making it when there is none; the reason when it cannot be used.
        O_NOFOLLOW: a link at its place is refused, so nothing is ever made or opened at a link's
        target. O_NONBLOCK: a pipe there opens at once, to be refused by what it is.
    */
    int openLockFile (const juce::File& lockFile, juce::String& problem)
    {
        const auto path = lockFile.getFullPathName().toRawUTF8();
        constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        auto descriptor = ::open (path, O_RDWR | O_CREAT | flags, fileLockNewFileMode);

        // Another user's lock file can still be locked through a descriptor that only reads.
        if (descriptor < 0 && errno == EACCES)
            descriptor = ::open (path, O_RDONLY | flags);

        if (descriptor < 0)
        {
            problem = errno == ELOOP ? juce::String ("it is a symbolic link") : juce::String (std::strerror (errno));
            return -1;
        }

        if (struct stat info {}; ::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode))
        {
            problem = "it is not a regular file";
            ::close (descriptor);
            return -1;
        }

        return descriptor;
    }
}

std::shared_ptr<ZRKFileLock::ProcessTurn> ZRKFileLock::_turnFor (const juce::String& lockPath)
{
    static std::mutex turnsLock;
    static std::map<juce::String, std::weak_ptr<ProcessTurn>> turns;

    const std::lock_guard<std::mutex> lock (turnsLock);
    auto& slot = turns[lockPath];
    auto found = slot.lock();

    if (found == nullptr)
    {
        found = std::make_shared<ProcessTurn>();
        slot = found;
    }

    return found;
}

ZRKFileLock::ZRKFileLock (const juce::File& guardedFile)
    : guardedPath (guardedFile.getFullPathName()),
      lockFile (getLockFile (guardedFile)),
      turn (_turnFor (lockFile.getFullPathName()))
{
}

ZRKFileLock::~ZRKFileLock()
{
    exit();
}

juce::File ZRKFileLock::getLockFile (const juce::File& guardedFile)
{
    return guardedFile.getSiblingFile ("." + guardedFile.getFileName() + ".lock");
}

bool ZRKFileLock::enter (int timeoutMilliseconds)
{
    if (isHeld())
        return true;

    lockFileProblem.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (juce::jmax (0, timeoutMilliseconds));

    // Tried in steps rather than with a timed lock, which the thread checker cannot follow.
    while (! turn->mutex.try_lock())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;

        std::this_thread::sleep_for (fileLockPollInterval);
    }

    holdsTurn = true;
    juce::String reason;
    const auto opened = openLockFile (lockFile, reason);

    if (opened < 0)
        lockFileProblem = "the lock file " + lockFile.getFullPathName() + " could not be made: " + reason;

    for (;;)
    {
        if (opened < 0)
            break;

        if (::flock (opened, LOCK_EX | LOCK_NB) == 0)
        {
            descriptor = opened;
            return true;
        }

        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            break;

        std::this_thread::sleep_for (fileLockPollInterval);
    }

    if (opened >= 0)
        ::close (opened);

    turn->mutex.unlock();
    holdsTurn = false;
    return false;
}

juce::String ZRKFileLock::describeRefusal() const
{
    return lockFileProblem.isNotEmpty() ? lockFileProblem : "another instance holds the lock of " + guardedPath;
}

void ZRKFileLock::exit()
{
    if (descriptor >= 0)
    {
        // Closing the only descriptor of the open file releases its lock.
        ::close (descriptor);
        descriptor = -1;
    }

    if (holdsTurn)
    {
        turn->mutex.unlock();
        holdsTurn = false;
    }
}
