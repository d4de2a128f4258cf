#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include <gtest/gtest.h>

#include "support/ProcessStatus.h"

namespace vrex::test
{
    /** Long enough for any child a test starts, on a loaded two-core sanitizer machine too. */
    inline constexpr std::chrono::seconds childProcessTimeLimit { 120 };

    /** What a program run as a child process printed, and how it ended. */
    struct ChildProcessRun
    {
        ProcessStatus status;
        std::string output; ///< its standard output and standard error, interleaved as written
    };

    /**
        Runs a program (looked up on PATH) with its arguments in a process group of its own and
        reads its output until it ends. A child still running at the limit is killed, with every
        process of its group, and its status says so.
    */
    ChildProcessRun runChildProcess (const std::vector<std::string>& command,
                                     std::chrono::seconds limit = childProcessTimeLimit);

    /**
        Runs body in a forked child process, which ends with body's result and runs no destructors.
        The child has only the thread that forked, and a lock another thread held at that moment
        (JUCE's timer thread, the sanitizers' allocator) stays held in it for good: a body may make
        only the calls a signal handler may, such as exec. Use startChildBody for anything else.
    */
    pid_t startChildProcess (const std::function<int()>& body);

    /** A body a child process runs (see startChildBody): given its parent's arguments, it gives the child's exit status. */
    using ChildBody = int (*) (const std::vector<std::string>& arguments);

    /** Enters a body under its name as the program starts; VREX_CHILD_BODY makes one. */
    struct ChildBodyRegistration
    {
        ChildBodyRegistration (const char* name, ChildBody body);
    };

    /**
        Starts this test program again as a child process that runs only the named body with the
        arguments. The child has the parent's environment, with the entries of the provider given
        to provideChildBodyEnvironment and the extra "NAME=value" entries, and its umask, limits,
        user and working folder; descriptors opened without O_CLOEXEC stay open in it.
    */
    pid_t startChildBody (const std::string& name, const std::vector<std::string>& arguments = {},
                          const std::vector<std::string>& extraEnvironment = {});

    /** Entries every child body's environment gets, read at each start (the test program's support folder, say). */
    void provideChildBodyEnvironment (std::function<std::vector<std::string>()> provider);

    /** What this program was started to run, when startChildBody started it. */
    struct ChildBodyCall
    {
        ChildBody body;
        std::vector<std::string> arguments;
    };

    /** The body this program was started to run, read from its arguments; nothing when it runs as a test program. */
    std::optional<ChildBodyCall> findChildBodyCall (int argc, char** argv);

    /** Runs the body and ends the process with its result; nothing of the test program's teardown runs. */
    [[noreturn]] void runChildBodyAndExit (const ChildBodyCall& call);

    /** Waits for a child process to end; one still running at the limit is killed. */
    ProcessStatus waitForChildProcess (pid_t child, std::chrono::seconds limit = childProcessTimeLimit);

    /** Passes when the process exited with status 0; otherwise says how it ended. */
    ::testing::AssertionResult exitedWithSuccess (const ProcessStatus& status);

    /** Passes when the process exited with a non-zero status (it reported an error rather than crashed or hung). */
    ::testing::AssertionResult exitedWithAnError (const ProcessStatus& status);
}

/**
    Defines a body a child process can run: VREX_CHILD_BODY (savesUnderAUmask) { ... return 0; },
    started with startChildBody ("savesUnderAUmask", { ... }). The body reads its strings from
    `arguments`. Its name must be unique in the test program.
*/
#define VREX_CHILD_BODY(name)                                                                     \
    static int name (const std::vector<std::string>& arguments);                                  \
    static const ::vrex::test::ChildBodyRegistration name##Registration (#name, name);            \
    static int name ([[maybe_unused]] const std::vector<std::string>& arguments)
