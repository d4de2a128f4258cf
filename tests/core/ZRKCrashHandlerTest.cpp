#include <algorithm>
#include <csignal>

#include <gtest/gtest.h>

#include "core/ZRKCrashHandler.h"
#include "core/ZRKGlobalInfoInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/ChildProcesses.h"
#include "support/LogFixtures.h"

namespace
{
    constexpr int markerExitCode = 42;
    constexpr std::uintptr_t unmappedAddress = 16; // inside the first page, which is never mapped

    void crashWithAccessViolation()
    {
        volatile std::uintptr_t address = unmappedAddress;
        *reinterpret_cast<volatile int*> (address) = 1;
    }

    /** Stands for a host's own crash handler. */
    void hostHandler (int, siginfo_t*, void*)
    {
        _exit (markerExitCode);
    }

    void installHostHandler()
    {
        struct sigaction action {};
        action.sa_sigaction = hostHandler;
        action.sa_flags = SA_SIGINFO;
        sigemptyset (&action.sa_mask);
        sigaction (SIGSEGV, &action, nullptr);
    }

    bool hostHandlerIsInstalled()
    {
        struct sigaction current {};
        sigaction (SIGSEGV, nullptr, &current);
        return (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == hostHandler;
    }

    bool contains (const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find (lines.begin(), lines.end(), line) != lines.end();
    }
}

/** An instance with crash reports on in a host without a handler of its own, crashing. */
VREX_CHILD_BODY (crashesWithReportsOn)
{
    signal (SIGSEGV, SIG_DFL); // a host without a handler of its own (the sanitizers bring one)
    VrexAudioProcessor childProcessor;
    childProcessor.getGlobalInfo()->setProperty ("CRASH_LOG", true);
    const ZRKLogger logger (&childProcessor); // reads CRASH_LOG and installs the handler
    crashWithAccessViolation();
    return 0;
}

TEST (ZRKCrashHandler, ACrashingChildWritesAReportIntoTheLogAndTheParentCarriesOn)
{
    const vrex::test::LogFileTail tail;

    const auto status = vrex::test::waitForChildProcess (vrex::test::startChildBody ("crashesWithReportsOn"));

    // After the report the signal goes on to the system's default, which ends the child.
    EXPECT_EQ (status, vrex::test::ProcessStatus::killedBy (SIGSEGV));

    const auto untagged = tail.linesOf ({});
    EXPECT_TRUE (contains (untagged, "[ERROR] ====================       CRASH        ====================="));
    EXPECT_TRUE (contains (untagged, "[ERROR] Exception: 0xc0000005 (ACCESS_VIOLATION)"));
    EXPECT_TRUE (std::any_of (untagged.begin(), untagged.end(), [] (const std::string& line)
                              { return line.rfind ("[ERROR] Time: ", 0) == 0; }));
    EXPECT_NE (tail.text().find ("] Log Level: INFO | Crash Reports: true\n"), std::string::npos);

    EXPECT_FALSE (ZRKCrashHandler::isInstalled());
    ZRKLogger::writeUnfiltered ("still running", ZRKLogger::error);
    EXPECT_TRUE (contains (tail.linesOf ({}), "[ERROR] still running"));
}

/** The handler installed over a host's own, crashing. */
VREX_CHILD_BODY (crashesBesideAHostHandler)
{
    installHostHandler();
    ZRKCrashHandler::install (ZRKLogger::getLogFile());
    crashWithAccessViolation();
    return 0;
}

TEST (ZRKCrashHandler, HandsTheSignalOnToTheHandlerItReplaced)
{
    const vrex::test::LogFileTail tail;

    const auto status = vrex::test::waitForChildProcess (vrex::test::startChildBody ("crashesBesideAHostHandler"));

    EXPECT_EQ (status, vrex::test::ProcessStatus::exited (markerExitCode));
    EXPECT_TRUE (contains (tail.linesOf ({}), "[ERROR] Exception: 0xc0000005 (ACCESS_VIOLATION)"));
}

/** The handler installed over a host's own and removed again: 0 when the host's is back. */
VREX_CHILD_BODY (removesTheHandlerBesideAHostHandler)
{
    installHostHandler();
    ZRKCrashHandler::install (ZRKLogger::getLogFile());

    if (hostHandlerIsInstalled())
        return 1;

    ZRKCrashHandler::uninstall();
    return hostHandlerIsInstalled() ? 0 : 2;
}

TEST (ZRKCrashHandler, GivesTheSignalsBackWhenRemoved)
{
    const auto status = vrex::test::waitForChildProcess (vrex::test::startChildBody ("removesTheHandlerBesideAHostHandler"));

    EXPECT_TRUE (vrex::test::exitedWithSuccess (status));
}
