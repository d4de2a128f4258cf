#pragma once

#include <csignal>

#include <juce_core/juce_core.h>

/**
    The process-wide handler of fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) that
    appends a crash report to the session log and then hands the signal on to whatever handler
    it replaced (the host's own, or the system's default, which ends the process).

    The report is written with async-signal-safe calls only: no allocation, no locks, no stdio.
    When the library unloads, the handler gives the signals back to the handlers it replaced.
*/
class ZRKCrashHandler
{
public:
    /**
        Installs the handler once per process; later calls change nothing. Reports go to the given
        file, whose path is taken now because a signal handler must not build paths.
    */
    static void install (const juce::File& logFile);

    /** Gives every signal back to the handler it had before install (as the library does on unload). */
    static void uninstall();

    /** True between install and uninstall. */
    static bool isInstalled();

    /**
        Appends a report of the signal that info describes (null when there is no record) to the log
        file given to install. Called by the handler; async-signal-safe.
    */
    static void writeReport (const siginfo_t* info) noexcept;
};
