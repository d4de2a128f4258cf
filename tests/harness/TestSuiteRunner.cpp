// Runs the GoogleTest tests of one ctest entry in one process and passes only when the process
// exits with status 0 and its own test report shows every one of the tests as passed or skipped.
// A process's status alone proves nothing: a test that ends the process with status 0 would hide
// every test after it.
//
// Nothing skipped passes unseen: when every test passed or was skipped and some were skipped, the
// runner names each skipped test with its reason, writes them to REPORT.skipped ("Suite.Test:
// reason" a line) and ends with skippedStatus, which ctest reports as a skipped entry
// (SKIP_RETURN_CODE, cmake/TestSuitesAddTests.cmake); ./test.sh lists them at its end. The report
// does not hold the reason, so it is read from the test's own output, which passes through.
//
// usage: vrex_test_suite_runner REPORT TESTS -- COMMAND [ARGUMENTS...]
//   REPORT  the JSON report file of this entry, removed before the run with its skip record
//   TESTS   the tests, as a --gtest_filter names them: Suite.First:Suite.Second
//   COMMAND the test binary (or an emulator and the binary), to which the runner adds
//           --gtest_filter=TESTS and --gtest_output=json:REPORT
// The process inherits the environment and standard error; its standard output goes through the
// runner to the runner's own. ctest's time limit ends the runner and the process together.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/ProcessStatus.h"

extern char** environ;

namespace
{
    constexpr auto runnerName = "vrex_test_suite_runner";
    constexpr int failed = 1, misused = 2;

    /** The status of an entry whose tests all passed or were skipped, some skipped; ctest's SKIP_RETURN_CODE. */
    constexpr int skippedStatus = 77;

    enum class Outcome { passed, skipped, failed, notRun };

    /**
        Reads the test process's output as it passes through, for the reasons of skipped tests:
        GoogleTest prints "FILE:LINE: Skipped", the reason's lines and an empty line, then
        "[  SKIPPED ] Suite.Test".
    */
    class SkipReasons
    {
    public:
        void line (const std::string& text)
        {
            static const std::string skippedMark = "[  SKIPPED ] ";
            static const std::string skippedLineEnd = ": Skipped";

            if (text.rfind (skippedMark, 0) == 0)
            {
                // The summary at the end names each skipped test again, without its reason.
                const auto name = text.substr (skippedMark.size(), text.find (' ', skippedMark.size()) - skippedMark.size());

                if (! reason.empty())
                    reasons[name] = reason;

                reading = false;
                reason.clear();
                return;
            }

            if (text.size() > skippedLineEnd.size() && text.compare (text.size() - skippedLineEnd.size(), skippedLineEnd.size(), skippedLineEnd) == 0)
            {
                reading = true;
                reason.clear();
                return;
            }

            if (! reading)
                return;

            if (text.empty())
                reading = false;
            else
                reason += (reason.empty() ? "" : " ") + text;
        }

        /** The reason printed for a skipped test; one was not always given. */
        std::string of (const std::string& test) const
        {
            const auto found = reasons.find (test);
            return found != reasons.end() && ! found->second.empty() ? found->second : "no reason given";
        }

    private:
        std::map<std::string, std::string> reasons;
        std::string reason;
        bool reading = false;
    };

    std::vector<std::string> split (const std::string& text, char separator)
    {
        std::vector<std::string> parts;
        std::stringstream stream (text);

        for (std::string part; std::getline (stream, part, separator);)
            parts.push_back (part);

        return parts;
    }

    std::string joined (const std::vector<std::string>& names)
    {
        std::string text;

        for (const auto& name : names)
            text += (text.empty() ? "" : ", ") + name;

        return text;
    }

    /** Runs the command; its standard output passes through this process and the skip reasons are read from it. */
    vrex::test::ProcessStatus run (std::vector<std::string> command, SkipReasons& skipReasons)
    {
        std::vector<char*> arguments;

        for (auto& argument : command)
            arguments.push_back (argument.data());

        arguments.push_back (nullptr);

        int output[2] {};

        if (::pipe (output) != 0)
            return vrex::test::ProcessStatus::notRun (errno);

        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init (&actions);
        ::posix_spawn_file_actions_adddup2 (&actions, output[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_addclose (&actions, output[0]);
        ::posix_spawn_file_actions_addclose (&actions, output[1]);

        pid_t child = 0;
        const auto spawnError = ::posix_spawnp (&child, arguments[0], &actions, nullptr, arguments.data(), environ);
        ::posix_spawn_file_actions_destroy (&actions);
        ::close (output[1]);

        if (spawnError != 0)
        {
            ::close (output[0]);
            return vrex::test::ProcessStatus::notRun (spawnError);
        }

        std::string pending;
        char bytes[4096];

        for (;;)
        {
            const auto count = ::read (output[0], bytes, sizeof (bytes));

            if (count < 0 && errno == EINTR)
                continue;

            if (count <= 0)
                break;

            std::cout.write (bytes, count).flush();
            pending.append (bytes, static_cast<size_t> (count));

            for (auto end = pending.find ('\n'); end != std::string::npos; end = pending.find ('\n'))
            {
                skipReasons.line (pending.substr (0, end));
                pending.erase (0, end + 1);
            }
        }

        ::close (output[0]);
        int waitStatus = 0;

        while (::waitpid (child, &waitStatus, 0) < 0)
            if (errno != EINTR)
                return vrex::test::ProcessStatus::notRun (errno);

        return vrex::test::ProcessStatus::fromWaitStatus (waitStatus);
    }

    /** Each test in the report, by its full name, with what became of it. */
    std::map<std::string, Outcome> readReport (const std::filesystem::path& report)
    {
        std::ifstream stream (report);
        const auto root = nlohmann::json::parse (stream);
        std::map<std::string, Outcome> outcomes;

        for (const auto& suite : root.at ("testsuites"))
        {
            for (const auto& test : suite.at ("testsuite"))
            {
                const auto result = test.at ("result").get<std::string>();
                const auto ran = test.at ("status") == "RUN" && (result == "COMPLETED" || result == "SKIPPED");
                const auto outcome = ! ran                       ? Outcome::notRun
                                   : test.contains ("failures") ? Outcome::failed
                                   : result == "SKIPPED"        ? Outcome::skipped
                                                                : Outcome::passed;
                outcomes[suite.at ("name").get<std::string>() + "." + test.at ("name").get<std::string>()] = outcome;
            }
        }

        return outcomes;
    }
}

int main (int argc, char** argv)
{
    if (argc < 5 || std::strcmp (argv[3], "--") != 0)
    {
        std::cerr << "usage: " << runnerName << " REPORT TESTS -- COMMAND [ARGUMENTS...]\n";
        return misused;
    }

    const std::filesystem::path report (argv[1]);
    const std::string filter (argv[2]);
    const auto tests = split (filter, ':');

    // An empty filter would run every test of the binary.
    if (tests.empty() || std::find (tests.begin(), tests.end(), std::string()) != tests.end())
    {
        std::cerr << runnerName << ": no test named in \"" << filter << "\"\n";
        return misused;
    }

    // A report or skip record left by an earlier run must not stand for this one.
    const std::filesystem::path skipRecord (report.string() + ".skipped");
    std::error_code error;
    std::filesystem::create_directories (report.parent_path(), error);

    if (! error)
        std::filesystem::remove (report, error);

    if (! error)
        std::filesystem::remove (skipRecord, error);

    if (error)
    {
        std::cerr << runnerName << ": FAILED: the report " << report << " could not be prepared: " << error.message() << "\n";
        return failed;
    }

    std::vector<std::string> command (argv + 4, argv + argc);
    command.push_back ("--gtest_filter=" + filter);
    command.push_back ("--gtest_output=json:" + report.string());
    SkipReasons skipReasons;
    const auto status = run (command, skipReasons);

    if (! std::filesystem::exists (report))
    {
        std::cerr << runnerName << ": FAILED: the process " << status << " and wrote no test report. Not reported: "
                  << joined (tests) << "\n";
        return failed;
    }

    std::map<std::string, Outcome> outcomes;

    try
    {
        outcomes = readReport (report);
    }
    catch (const nlohmann::json::exception& e)
    {
        std::cerr << runnerName << ": FAILED: the process " << status << ". Its test report " << report
                  << " could not be read: " << e.what() << "\n";
        return failed;
    }

    std::vector<std::string> notRun, failures, skipped;

    for (const auto& test : tests)
    {
        const auto found = outcomes.find (test);

        if (found == outcomes.end() || found->second == Outcome::notRun)
            notRun.push_back (test);
        else if (found->second == Outcome::failed)
            failures.push_back (test);
        else if (found->second == Outcome::skipped)
            skipped.push_back (test);
    }

    if (status.exitedWith (0) && notRun.empty() && failures.empty())
    {
        if (skipped.empty())
            return 0;

        std::ofstream record (skipRecord);

        for (const auto& test : skipped)
        {
            std::cout << runnerName << ": SKIPPED: " << test << ": " << skipReasons.of (test) << "\n";
            record << test << ": " << skipReasons.of (test) << "\n";
        }

        std::cout << runnerName << ": " << tests.size() - skipped.size() << " of " << tests.size() << " passed, "
                  << skipped.size() << " skipped" << std::endl;

        if (! record.flush())
        {
            std::cerr << runnerName << ": FAILED: the skip record " << skipRecord << " could not be written\n";
            return failed;
        }

        return skippedStatus;
    }

    std::cerr << runnerName << ": FAILED: the process " << status;

    if (! failures.empty())
        std::cerr << ". Failed: " << joined (failures);

    if (! notRun.empty())
        std::cerr << ". Not run: " << joined (notRun);

    if (failures.empty() && notRun.empty())
        std::cerr << " after every test passed";

    std::cerr << "\n";
    return failed;
}
