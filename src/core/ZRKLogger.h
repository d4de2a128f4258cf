#pragma once

#include <atomic>
#include <csignal>

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"

/**
    The session logger of one instance. Every instance on the machine appends to one file,
    "Logs/Vrex.log" in the product folder; this logger stamps its records with an 8-character
    instance tag, drops those below its level (the LOG_LEVEL setting) and writes the "BEGIN LOG"
    and "END LOG" banners. With the CRASH_LOG setting on it installs the crash handler, which
    appends a report to the same file when the process crashes. The file is written only when it
    is a regular file of this process's user with no other name, reached without a link
    (ZRKLogFileAccess); its folder is made through ZRKPaths::createFolder before anything checks it.

    Each record opens, appends to and closes the file: never log from the audio thread.
*/
class ZRKLogger : private ZRKProcessorAccess
{
public:
    enum Level { trace = 0, debug = 1, info = 2, warn = 3, error = 4 };

    /**
        Reads the settings, makes the log's folder, trims an oversized log file and writes the
        begin banner, then a warning when other users may change the log or its folder.
    */
    explicit ZRKLogger (ZRKProcessorInterface* owner);

    /** Writes the end banner. */
    ~ZRKLogger();

    /** Appends the text as one record with this instance's tag, unless the level is below the threshold. */
    void write (const juce::String& text, int level);

    /** Appends the text as one record without a tag, whatever any threshold says: for checks that run before a logger exists. */
    static void writeUnfiltered (const juce::String& text, int level);

    /** The shared log file, "Logs/Vrex.log" in the product folder. */
    static juce::File getLogFile();

    /** Appends a crash report for the signal that info describes (null when there is no record); async-signal-safe. */
    static void writeCrashReport (const siginfo_t* info) noexcept;

    /** The threshold, 0 (TRACE) to 4 (ERROR). */
    int getLevel() const noexcept { return level.load(); }

    /** For the settings menu: sets the threshold (clamped to 0 to 4) and stores it as LOG_LEVEL. */
    void setLevel (int newLevel);

    /** True once this logger has switched crash reports on. */
    bool areCrashReportsEnabled() const;

    /**
        For the settings menu: stores CRASH_LOG and, when switched on, installs the crash handler.
        A handler once installed stays for the process, so switching off takes full effect at the
        host's next start.
    */
    void setCrashReportsEnabled (bool shouldBeEnabled);

    const juce::String& getInstanceTag() const noexcept { return instanceTag; }

    /** The texts of the level's records: "TRACE", "DEBUG", "INFO", "WARN", "ERROR", or "INVLD" for any other level. */
    static juce::String getLevelName (int level);

private:
    static void _appendRecord (const std::string& record);
    static void _trimLogFile (const juce::File& logFile);
    juce::String _makeBeginBanner();

    ZRKLifecycleMark lifecycle { "ZRKLogger" };
    juce::CriticalSection lock;  // guards level changes and crashReportsEnabled against the settings menu
    bool crashReportsEnabled = false;
    std::atomic<int> level { info };
    const juce::String instanceTag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKLogger)
};
