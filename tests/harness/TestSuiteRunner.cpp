// Runs the GoogleTest tests of one ctest entry in one process and passes only when the process
// exits with status 0 and its own test report shows every one of the tests as passed or skipped.
// A process's status alone proves nothing: a test that ends the process with status 0 would hide
// every test after it.
//
// usage: vrex_test_suite_runner REPORT TESTS -- COMMAND [ARGUMENTS...]
//   REPORT  the JSON report file of this entry, removed before the run
//   TESTS   the tests, as a --gtest_filter names them: Suite.First:Suite.Second
//   COMMAND the test binary (or an emulator and the binary), to which the runner adds
//           --gtest_filter=TESTS and --gtest_output=json:REPORT
// The process inherits the environment, standard output and standard error; ctest's time limit
// ends the runner and the process together.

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

#include <nlohmann/json.hpp>

#include "support/ProcessStatus.h"

extern char** environ;

namespace
{
    constexpr auto runnerName = "vrex_test_suite_runner";
    constexpr int failed = 1, misused = 2;

    enum class Outcome { passed, failed, notRun };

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

    vrex::test::ProcessStatus run (std::vector<std::string> command)
    {
        std::vector<char*> arguments;

        for (auto& argument : command)
            arguments.push_back (argument.data());

        arguments.push_back (nullptr);
        pid_t child = 0;

        if (const auto error = ::posix_spawnp (&child, arguments[0], nullptr, nullptr, arguments.data(), environ))
            return vrex::test::ProcessStatus::notRun (error);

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
                const auto outcome = ! ran ? Outcome::notRun : test.contains ("failures") ? Outcome::failed : Outcome::passed;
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

    // A report left by an earlier run must not stand for this one.
    std::error_code error;
    std::filesystem::create_directories (report.parent_path(), error);

    if (! error)
        std::filesystem::remove (report, error);

    if (error)
    {
        std::cerr << runnerName << ": FAILED: the report " << report << " could not be prepared: " << error.message() << "\n";
        return failed;
    }

    std::vector<std::string> command (argv + 4, argv + argc);
    command.push_back ("--gtest_filter=" + filter);
    command.push_back ("--gtest_output=json:" + report.string());
    const auto status = run (command);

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

    std::vector<std::string> notRun, failures;

    for (const auto& test : tests)
    {
        const auto found = outcomes.find (test);

        if (found == outcomes.end() || found->second == Outcome::notRun)
            notRun.push_back (test);
        else if (found->second == Outcome::failed)
            failures.push_back (test);
    }

    if (status.exitedWith (0) && notRun.empty() && failures.empty())
        return 0;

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
