/*
 * Starts child processes for tests in three ways and turns the way each ended into a
 * ProcessStatus. One runs an outside program and collects its output through a pipe, one forks and
 * calls a function, and one starts the test executable again with an option naming a registered
 * body. Bodies enter a shared map during static initialisation; in the restarted program,
 * findChildBodyCall looks the name up there and runChildBodyAndExit runs it. Waits with a limit
 * share waitUntil, which polls and falls back on killAndReap once the deadline has passed.
 */
#include "support/ChildProcesses.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vrex::test
{
    namespace
    {
        using Clock = std::chrono::steady_clock;

        /** How often a wait with a time limit looks whether the child has ended. */
        constexpr std::chrono::milliseconds waitPollInterval { 5 };

        // Expects a child not yet reaped, so its pid cannot have passed to another process. The
        // wait status is dropped: the result reports the limit, not the SIGKILL that ended the
        // child.
        ProcessStatus killAndReap (pid_t child, bool wholeGroup, std::chrono::seconds limit)
        {
            if (wholeGroup)
                ::kill (-child, SIGKILL);

            ::kill (child, SIGKILL);

            int waitStatus = 0;
            // SIGKILL cannot be caught, so this blocking wait is short. A signal arriving here
            // must not end it, or the child would stay a zombie.
            while (::waitpid (child, &waitStatus, 0) < 0 && errno == EINTR) {}

            return ProcessStatus::ranPastItsLimit (static_cast<int> (limit.count()));
        }

        ProcessStatus waitUntil (pid_t child, Clock::time_point deadline, bool wholeGroup, std::chrono::seconds limit)
        {
            // A failed start hands on -1. Passed further, waitpid would take it as "any child" and
            // kill as "every process that may be signalled".
            if (child <= 0)
                return ProcessStatus::notRun (ECHILD);

            for (;;)
            {
                int waitStatus = 0;
                // Looked at before the deadline, so a child that has already ended reports its own
                // status even when the time is up.
                const auto waited = ::waitpid (child, &waitStatus, WNOHANG);

                if (waited == child)
                    return ProcessStatus::fromWaitStatus (waitStatus);

                if (waited < 0 && errno != EINTR)
                    return ProcessStatus::notRun (errno);

                if (Clock::now() >= deadline)
                    return killAndReap (child, wholeGroup, limit);

                std::this_thread::sleep_for (waitPollInterval);
            }
        }

        /** The argument that tells a test program to run a body rather than its tests. */
        constexpr const char* childBodyOption = "--vrex-child-body";

        // A local static, because registrations in other source files run during static
        // initialisation in no fixed order, and the map has to exist for whichever comes first.
        std::map<std::string, ChildBody>& childBodies()
        {
            static std::map<std::string, ChildBody> bodies;
            return bodies;
        }

        std::function<std::vector<std::string>()>& childBodyEnvironment()
        {
            static std::function<std::vector<std::string>()> provider;
            return provider;
        }

        /** posix_spawn's settings for a child writing stdout and stderr into one pipe, in a process group of its own. */
        class SpawnSettings
        {
        public:
            // Process group 0 makes the child's pid its group id, which lets killAndReap reach the
            // whole group with the negated pid. The duplicated descriptors do not carry
            // close-on-exec, so the child keeps its output although the pipe's own ends close.
            explicit SpawnSettings (int outputPipe)
            {
                ::posix_spawn_file_actions_init (&actions);
                ::posix_spawn_file_actions_adddup2 (&actions, outputPipe, STDOUT_FILENO);
                ::posix_spawn_file_actions_adddup2 (&actions, outputPipe, STDERR_FILENO);
                ::posix_spawnattr_init (&attributes);
                ::posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETPGROUP);
                ::posix_spawnattr_setpgroup (&attributes, 0);
            }

            ~SpawnSettings()
            {
                ::posix_spawnattr_destroy (&attributes);
                ::posix_spawn_file_actions_destroy (&actions);
            }

            SpawnSettings (const SpawnSettings&) = delete;
            SpawnSettings& operator= (const SpawnSettings&) = delete;

            posix_spawn_file_actions_t actions;
            posix_spawnattr_t attributes;
        };
    }

    ChildProcessRun runChildProcess (const std::vector<std::string>& command, std::chrono::seconds limit)
    {
        // One deadline covers both reading the output and the final wait, so the two together stay
        // within the limit.
        const auto deadline = Clock::now() + limit;
        int outputPipe[2];

        if (command.empty() || ::pipe2 (outputPipe, O_CLOEXEC) != 0)
            return { ProcessStatus::notRun (command.empty() ? EINVAL : errno), {} };

        std::vector<char*> arguments;

        for (const auto& argument : command)
            arguments.push_back (const_cast<char*> (argument.c_str()));

        arguments.push_back (nullptr);

        pid_t child = 0;
        int spawnError = 0;

        {
            const SpawnSettings settings (outputPipe[1]);
            spawnError = ::posix_spawnp (&child, arguments[0], &settings.actions, &settings.attributes, arguments.data(), environ);
        }

        ::close (outputPipe[1]);
        // After a successful spawn this status is only a placeholder; both later returns overwrite
        // it. The parent's writing end is closed first, as read would otherwise never report the
        // end of the output.
        ChildProcessRun run { ProcessStatus::notRun (spawnError), {} };

        if (spawnError != 0)
        {
            ::close (outputPipe[0]);
            return run;
        }

        for (;;)
        {
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - Clock::now());

            // A remainder under one millisecond is cut to 0 and counts as expired. Poll therefore
            // never gets a negative timeout, which would wait without end.
            if (remaining.count() <= 0)
            {
                ::close (outputPipe[0]);
                run.status = killAndReap (child, true, limit);
                return run;
            }

            pollfd readable { outputPipe[0], POLLIN, 0 };

            const auto ready = ::poll (&readable, 1, static_cast<int> (remaining.count()));

            if (ready == 0 || (ready < 0 && errno == EINTR))
                continue; // the time is up (seen above), or a signal came first

            if (ready < 0)
                break;

            char buffer[4096];
            // One read of at most 4096 bytes per pass, so a child that prints without pause still
            // meets the deadline check.
            const auto received = ::read (outputPipe[0], buffer, sizeof (buffer));

            if (received > 0)
                run.output.append (buffer, static_cast<std::size_t> (received));
            else if (received == 0 || errno != EINTR)
                break;
        }

        ::close (outputPipe[0]);
        // The end of the output is not the end of the process: a child may close its streams and
        // run on.
        run.status = waitUntil (child, deadline, true, limit);
        return run;
    }

    pid_t startChildProcess (const std::function<int()>& body)
    {
        const auto pid = ::fork();

        if (pid == 0)
            ::_exit (body());

        return pid;
    }

    ChildBodyRegistration::ChildBodyRegistration (const char* name, ChildBody body)
    {
        // emplace keeps the first body when the name is taken and returns false in second.
        const auto entered = childBodies().emplace (name, body).second;

        if (! entered)
        {
            std::fprintf (stderr, "two child bodies are named %s\n", name);
            std::abort();
        }
    }

    void provideChildBodyEnvironment (std::function<std::vector<std::string>()> provider)
    {
        childBodyEnvironment() = std::move (provider);
    }

    pid_t startChildBody (const std::string& name, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& extraEnvironment)
    {
        if (childBodies().count (name) == 0)
        {
            ADD_FAILURE() << "no child body is named " << name;
            return -1;
        }

        // The kernel's link to the running executable works whatever the working folder or
        // argv[0]. Body "save" with argument "a" gives the option, "save" and "a" as argv[1] to
        // argv[3], the layout findChildBodyCall reads.
        std::vector<std::string> command { "/proc/self/exe", childBodyOption, name };
        command.insert (command.end(), arguments.begin(), arguments.end());

        std::vector<std::string> environment;

        if (const auto& provider = childBodyEnvironment())
            environment = provider();

        environment.insert (environment.end(), extraEnvironment.begin(), extraEnvironment.end());

        // An entry without "=" would give isReplaced an empty prefix (npos + 1 is 0), which
        // matches every parent entry and would drop them all.
        for (const auto& entry : environment)
        {
            if (entry.find ('=') == std::string::npos)
            {
                ADD_FAILURE() << "the environment entry \"" << entry << "\" for the child body " << name << " has no \"=\"";
                return -1;
            }
        }

        // The entries given here replace the parent's of the same name.
        const auto isReplaced = [&environment] (const char* entry)
        {
            return std::any_of (environment.begin(), environment.end(), [entry] (const std::string& given)
            {
                // The sign belongs to the prefix: "PATH=" replaces PATH but leaves PATHEXT alone.
                const auto nameAndSign = given.substr (0, given.find ('=') + 1);
                return std::strncmp (entry, nameAndSign.c_str(), nameAndSign.size()) == 0;
            });
        };

        // These point into the strings of command and environment, which must not change until the
        // spawn has returned.
        std::vector<char*> argumentPointers, environmentPointers;

        for (auto& argument : command)
            argumentPointers.push_back (argument.data());

        for (auto& entry : environment)
            environmentPointers.push_back (entry.data());

        for (auto** entry = environ; *entry != nullptr; ++entry)
            if (! isReplaced (*entry))
                environmentPointers.push_back (*entry);

        argumentPointers.push_back (nullptr);
        environmentPointers.push_back (nullptr);

        // posix_spawn starts the program without running anything of this one's in the child.
        pid_t child = -1;
        // With no attributes the child stays in the parent's process group, so waitForChildProcess
        // kills the child alone.
        const auto spawnError = ::posix_spawn (&child, argumentPointers[0], nullptr, nullptr, argumentPointers.data(), environmentPointers.data());

        if (spawnError != 0)
        {
            ADD_FAILURE() << "the child body " << name << " could not be started: " << std::strerror (spawnError);
            return -1;
        }

        return child;
    }

    std::optional<ChildBodyCall> findChildBodyCall (int argc, char** argv)
    {
        if (argc < 3 || std::strcmp (argv[1], childBodyOption) != 0)
            return std::nullopt;

        const auto found = childBodies().find (argv[2]);

        if (found == childBodies().end())
        {
            std::fprintf (stderr, "no child body is named %s\n", argv[2]);
            std::_Exit (EXIT_FAILURE);
        }

        return ChildBodyCall { found->second, std::vector<std::string> (argv + 3, argv + argc) };
    }

    void runChildBodyAndExit (const ChildBodyCall& call)
    {
        const auto result = call.body (call.arguments);
        // _exit does not flush stdio, so text the body printed would be lost without this.
        std::fflush (nullptr);
        ::_exit (result);
    }

    ProcessStatus waitForChildProcess (pid_t child, std::chrono::seconds limit)
    {
        return waitUntil (child, Clock::now() + limit, false, limit);
    }

    ::testing::AssertionResult exitedWithSuccess (const ProcessStatus& status)
    {
        if (status.exitedWith (0))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "the process " << status;
    }

    ::testing::AssertionResult exitedWithAnError (const ProcessStatus& status)
    {
        if (status.exitedWithAnError())
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "the process " << status;
    }
}
