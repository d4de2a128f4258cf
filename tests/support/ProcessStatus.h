#pragma once

#include <cstring>
#include <ostream>
#include <signal.h>
#include <string>

#include <sys/wait.h>

namespace vrex::test
{
    /** A signal's short name ("SIGSEGV"), or its number where the system has no name for it ("64"). */
    inline std::string signalName (int signalNumber)
    {
        if (const auto* abbreviation = ::sigabbrev_np (signalNumber))
            return std::string ("SIG") + abbreviation;

        return std::to_string (signalNumber);
    }

    /**
        How a child process ended: with an exit status, killed by a signal, or not at all (it could
        not be run or waited for, or it ran past its time limit and was killed). Only an exit status
        says what the program itself decided; a status of 0 says nothing about a process killed by
        a signal.
    */
    class ProcessStatus
    {
    public:
        static ProcessStatus exited (int code) { return { Kind::exited, code }; }
        static ProcessStatus killedBy (int signalNumber) { return { Kind::killedBySignal, signalNumber }; }
        static ProcessStatus ranPastItsLimit (int limitSeconds) { return { Kind::ranPastItsLimit, limitSeconds }; }
        static ProcessStatus notRun (int errorNumber) { return { Kind::notRun, errorNumber }; }

        /** The status waitpid reported for a process that has ended. */
        static ProcessStatus fromWaitStatus (int waitStatus)
        {
            return WIFSIGNALED (waitStatus) ? killedBy (WTERMSIG (waitStatus)) : exited (WEXITSTATUS (waitStatus));
        }

        bool exitedWith (int code) const { return kind == Kind::exited && value == code; }

        /** True for a program that ended itself with a non-zero status: an error it reported, not a crash. */
        bool exitedWithAnError() const { return kind == Kind::exited && value != 0; }

        bool operator== (const ProcessStatus& other) const { return kind == other.kind && value == other.value; }
        bool operator!= (const ProcessStatus& other) const { return ! (*this == other); }

        /** A phrase that follows "the process": "exited with status 1", "was killed by signal SIGSEGV (Segmentation fault)". */
        std::string describe() const
        {
            switch (kind)
            {
                case Kind::exited:
                    // A shell reports a command ended by a signal as 128 + the signal's number.
                    if (value > shellSignalBase && value - shellSignalBase < NSIG)
                        return "exited with status " + std::to_string (value) + " (as a shell reports death by signal "
                             + signalName (value - shellSignalBase) + ")";

                    return "exited with status " + std::to_string (value);

                case Kind::killedBySignal:
                    return "was killed by signal " + signalName (value) + " (" + ::strsignal (value) + ")";

                case Kind::ranPastItsLimit:
                    return "was still running after " + std::to_string (value) + " s and was killed";

                case Kind::notRun:
                    return std::string ("could not be run or waited for: ") + std::strerror (value);
            }

            return {};
        }

    private:
        enum class Kind { exited, killedBySignal, ranPastItsLimit, notRun };

        static constexpr int shellSignalBase = 128;

        ProcessStatus (Kind k, int v) : kind (k), value (v) {}

        Kind kind;
        int value;
    };

    inline std::ostream& operator<< (std::ostream& stream, const ProcessStatus& status)
    {
        return stream << status.describe();
    }
}
