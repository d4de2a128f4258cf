#pragma once

#include <chrono>
#include <functional>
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

    /** Runs body in a forked child process, which ends with body's result and runs no destructors. */
    pid_t startChildProcess (const std::function<int()>& body);

    /** Waits for a child process to end; one still running at the limit is killed. */
    ProcessStatus waitForChildProcess (pid_t child, std::chrono::seconds limit = childProcessTimeLimit);

    /** Passes when the process exited with status 0; otherwise says how it ended. */
    ::testing::AssertionResult exitedWithSuccess (const ProcessStatus& status);

    /** Passes when the process exited with a non-zero status (it reported an error rather than crashed or hung). */
    ::testing::AssertionResult exitedWithAnError (const ProcessStatus& status);
}
