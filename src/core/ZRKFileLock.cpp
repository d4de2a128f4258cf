#include "core/ZRKFileLock.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

/** The turn of the holders of one lock file inside this copy of the library. */
struct ZRKFileLock::ProcessTurn
{
    std::timed_mutex mutex;
};

namespace
{
    /** How often a holder in another process or library copy is asked again whether it is done. */
    constexpr std::chrono::milliseconds fileLockPollInterval { 5 };
    constexpr mode_t fileLockNewFileMode = 0666;

    int openLockFile (const juce::File& lockFile)
    {
        const auto path = lockFile.getFullPathName().toRawUTF8();
        const auto descriptor = ::open (path, O_RDWR | O_CREAT | O_CLOEXEC, fileLockNewFileMode);

        // Another user's lock file can still be locked through a descriptor that only reads.
        return descriptor >= 0 || errno != EACCES ? descriptor : ::open (path, O_RDONLY | O_CLOEXEC);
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
    : lockFile (getLockFile (guardedFile)),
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

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (juce::jmax (0, timeoutMilliseconds));

    if (! turn->mutex.try_lock_until (deadline))
        return false;

    holdsTurn = true;
    const auto opened = openLockFile (lockFile);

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
