#include "core/ZRKCrashHandler.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <mutex>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include "core/ZRKCrashReport.h"
#include "core/ZRKLogFileAccess.h"
#include "core/ZRKPaths.h"

namespace
{
    constexpr int handledSignals[] { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };
    constexpr int numHandledSignals = static_cast<int> (std::size (handledSignals));
    constexpr std::size_t maxPathBytes = 4096;
    constexpr std::size_t recordCapacity = 2 * ZRKCrashReport::scratchCapacity; // every line gains a header
    constexpr std::int64_t millisecondsPerSecond = 1000;
    constexpr std::int64_t nanosecondsPerMillisecond = 1000000;

    std::mutex installLock;
    bool installed = false;
    struct sigaction previousActions[numHandledSignals];

    // Set once at install, read by the signal handler.
    char logPath[maxPathBytes] {};
    std::atomic<std::int64_t> utcOffsetMilliseconds { 0 };

    // One report at a time; a second fatal signal while reporting goes straight on to the previous handler.
    std::atomic_flag reporting = ATOMIC_FLAG_INIT;

    // Static storage, so that a crash on a nearly exhausted stack can still report.
    void* returnAddresses[ZRKCrashReport::maxFrames];
    ZRKCrashReport::Frame frames[ZRKCrashReport::maxFrames];
    char scratchBuffer[ZRKCrashReport::scratchCapacity];
    char recordBuffer[recordCapacity];

    int indexOfSignal (int signalNumber) noexcept
    {
        for (int i = 0; i < numHandledSignals; ++i)
            if (handledSignals[i] == signalNumber)
                return i;

        return -1;
    }

    const char* fileNameOf (const char* path) noexcept
    {
        if (path == nullptr)
            return nullptr;

        const char* name = path;

        for (auto* c = path; *c != 0; ++c)
            if (*c == '/')
                name = c + 1;

        return *name != 0 ? name : nullptr;
    }

    std::int64_t currentMillisecondsSinceEpoch() noexcept
    {
        timespec now {};
        clock_gettime (CLOCK_REALTIME, &now);
        return static_cast<std::int64_t> (now.tv_sec) * millisecondsPerSecond + now.tv_nsec / nanosecondsPerMillisecond;
    }

    void passOn (int signalNumber, siginfo_t* info, void* context) noexcept
    {
        const auto index = indexOfSignal (signalNumber);
        const auto& previous = previousActions[index];

        if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr)
        {
            previous.sa_sigaction (signalNumber, info, context);
            return;
        }

        if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr)
        {
            previous.sa_handler (signalNumber);
            return;
        }

        // The system's default ends the process; a fault would otherwise repeat on return.
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset (&defaultAction.sa_mask);
        sigaction (signalNumber, &defaultAction, nullptr);
        raise (signalNumber);
    }

    void handleSignal (int signalNumber, siginfo_t* info, void* context)
    {
        if (! reporting.test_and_set())
        {
            ZRKCrashHandler::writeReport (info);
            reporting.clear();
        }

        passOn (signalNumber, info, context);
    }

    /** Gives the signals back when the library unloads, so no handler points into unmapped code. */
    struct UninstallOnUnload
    {
        ~UninstallOnUnload() { ZRKCrashHandler::uninstall(); }
    } uninstallOnUnload;
}

void ZRKCrashHandler::install (const juce::File& logFile)
{
    const std::lock_guard<std::mutex> lock (installLock);

    if (installed)
        return;

    // The handler can open a file but not make folders.
    ZRKPaths::createFolder (logFile.getParentDirectory());
    logFile.getFullPathName().copyToUTF8 (logPath, maxPathBytes);
    utcOffsetMilliseconds = juce::Time::getCurrentTime().getUTCOffsetSeconds() * millisecondsPerSecond;

    // The first backtrace loads the unwinder and may allocate: do it now, not in the handler.
    void* warmUp[1];
    backtrace (warmUp, 1);

    struct sigaction action {};
    action.sa_sigaction = handleSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset (&action.sa_mask);

    for (int i = 0; i < numHandledSignals; ++i)
        sigaction (handledSignals[i], &action, &previousActions[i]);

    installed = true;
}

void ZRKCrashHandler::uninstall()
{
    const std::lock_guard<std::mutex> lock (installLock);

    if (! installed)
        return;

    for (int i = 0; i < numHandledSignals; ++i)
    {
        struct sigaction current {};
        sigaction (handledSignals[i], nullptr, &current);

        // A handler installed over ours keeps its place; it is its owner's to remove.
        if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == handleSignal)
            sigaction (handledSignals[i], &previousActions[i], nullptr);
    }

    installed = false;
}

bool ZRKCrashHandler::isInstalled()
{
    const std::lock_guard<std::mutex> lock (installLock);
    return installed;
}

void ZRKCrashHandler::writeReport (const siginfo_t* info) noexcept
{
    const auto now = currentMillisecondsSinceEpoch();

    ZRKCrashReport::Details details;
    details.hasExceptionRecord = info != nullptr;
    details.exceptionCode = info != nullptr ? ZRKCrashReport::getExceptionCodeForSignal (info->si_signo, info->si_code) : 0;
    details.utcTime = ZRKLogRecord::Time::fromMillisecondsSinceEpoch (now);
    details.localTime = ZRKLogRecord::Time::fromMillisecondsSinceEpoch (now + utcOffsetMilliseconds.load());

    // Frame 0 is this function; frames without a symbol are left out of the report.
    const auto numCaptured = backtrace (returnAddresses, ZRKCrashReport::maxFrames);

    for (int i = 0; i < numCaptured; ++i)
    {
        Dl_info symbolInfo {};
        auto& frame = frames[i];
        frame = {};
        frame.index = i;

        if (dladdr (returnAddresses[i], &symbolInfo) != 0 && symbolInfo.dli_sname != nullptr)
        {
            frame.module = fileNameOf (symbolInfo.dli_fname);
            frame.symbol = symbolInfo.dli_sname;
            frame.displacement = reinterpret_cast<std::uintptr_t> (returnAddresses[i])
                               - reinterpret_cast<std::uintptr_t> (symbolInfo.dli_saddr);
        }
    }

    details.frames = frames;
    details.numFrames = numCaptured > 0 ? numCaptured : 0;

    ZRKLogRecord::FixedOutput scratch (scratchBuffer, sizeof (scratchBuffer));
    ZRKLogRecord::FixedOutput record (recordBuffer, sizeof (recordBuffer) - 1);
    ZRKCrashReport::write (record, details, scratch);
    recordBuffer[record.getSize()] = '\n';

    const auto file = ZRKLogFileAccess::openForAppending (logPath).descriptor;

    if (file < 0)
        return;

    // One append per record, so a record never mixes with another process's writes.
    auto remaining = record.getSize() + 1;
    const char* next = recordBuffer;

    while (remaining > 0)
    {
        const auto written = ::write (file, next, remaining);

        if (written <= 0)
            break;

        next += written;
        remaining -= static_cast<std::size_t> (written);
    }

    close (file);
}
