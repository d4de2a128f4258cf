#include "core/ZRKLogger.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/ZRKCheckedFileStream.h"
#include "core/ZRKCrashHandler.h"
#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLogFileAccess.h"
#include "core/ZRKLogRecord.h"
#include "core/ZRKMachineIdentifier.h"
#include "core/ZRKPaths.h"
#include "core/ZRKPluginVersion.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKReplacedFile.h"

namespace
{
    constexpr int instanceTagLength = 8;
    constexpr juce::int64 trimThresholdBytes = 10 * 1024 * 1024; // a log over 10 MiB is cut back ...
    constexpr juce::int64 keptTailBytes = 1024 * 1024;           // ... to its last 1 MiB
    constexpr int megabytesPerGigabyte = 1024;

    const char* const bannerRuleLine = "=============================================================";
    const char* const beginLine = "====================      BEGIN LOG      ====================";
    const char* const endLine = "====================       END LOG       ====================";

    const juce::Identifier logLevelKey { "LOG_LEVEL" };
    const juce::Identifier crashLogKey { "CRASH_LOG" };

    /** Serialises every access to the log file within the process, so records are appended whole. */
    juce::CriticalSection& logFileLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    juce::String makeInstanceTag()
    {
        return juce::Uuid().toString().getLastCharacters (instanceTagLength);
    }

    int clampLevel (int level)
    {
        return juce::jlimit (static_cast<int> (ZRKLogger::trace), static_cast<int> (ZRKLogger::error), level);
    }

    std::string formatRecord (const juce::String& text, int level, const char* tag)
    {
        const auto utc = ZRKLogRecord::Time::fromMillisecondsSinceEpoch (juce::Time::currentTimeMillis());
        return ZRKLogRecord::format ({ text.toRawUTF8(), text.getNumBytesAsUTF8() }, utc, tag, level);
    }
}

ZRKLogger::ZRKLogger (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      instanceTag (makeInstanceTag())
{
    // A logger made on demand before the global settings exist keeps the defaults.
    auto* settings = owner->getGlobalInfo();

    if (settings != nullptr && static_cast<bool> (settings->getProperty (crashLogKey, false)))
    {
        const juce::ScopedLock scopedLock (lock);

        if (! crashReportsEnabled)
        {
            crashReportsEnabled = true;
            ZRKCrashHandler::install (getLogFile());
        }
    }

    level = clampLevel (settings != nullptr ? static_cast<int> (settings->getProperty (logLevelKey, static_cast<int> (info)))
                                            : static_cast<int> (info));

    // Made before it is checked: a first run has no Logs folder yet, and that is no fault.
    const auto logFile = getLogFile();
    const auto logFolder = logFile.getParentDirectory();
    ZRKPaths::createFolder (logFolder);
    _trimLogFile (logFile);
    ZRKPaths::ensureWritableParent (logFile);

    write (_makeBeginBanner(), info);

    // A folder this product makes is writable by its owner alone; one an older version or the user
    // opened to others is only reported, as its mode is the user's to choose: others may remove the
    // log there or put something in its place.
    struct stat folderInfo {};

    if (::stat (logFolder.getFullPathName().toRawUTF8(), &folderInfo) == 0 && (folderInfo.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        write ("The log folder may be changed by other users; only its owner should write it: " + logFolder.getFullPathName(), warn);

    // Appended to all the same: the records are the user's, and only the mode keeps others out.
    if (const auto opened = ZRKLogFileAccess::openForReading (logFile.getFullPathName().toRawUTF8()); opened.descriptor >= 0)
    {
        ::close (opened.descriptor);

        if (opened.writableByOthers)
            write ("The log file may be changed by other users; only its owner should write it: " + logFile.getFullPathName(), warn);
    }
}

ZRKLogger::~ZRKLogger()
{
    write (juce::String (bannerRuleLine) + "\n" + endLine + "\n" + bannerRuleLine + "\n", info);
}

void ZRKLogger::write (const juce::String& text, int messageLevel)
{
    if (messageLevel < level.load())
        return;

    _appendRecord (formatRecord (text, messageLevel, instanceTag.toRawUTF8()));
}

void ZRKLogger::writeUnfiltered (const juce::String& text, int messageLevel)
{
    _appendRecord (formatRecord (text, messageLevel, nullptr));
}

juce::File ZRKLogger::getLogFile()
{
    return ZRKPaths::getProductFile ("Logs").getChildFile ("Vrex.log");
}

void ZRKLogger::writeCrashReport (const siginfo_t* info) noexcept
{
    ZRKCrashHandler::writeReport (info);
}

void ZRKLogger::setLevel (int newLevel)
{
    const juce::ScopedLock scopedLock (lock);
    level = clampLevel (newLevel);

    if (auto* settings = owner->getGlobalInfo())
        settings->setProperty (logLevelKey, level.load());
}

bool ZRKLogger::areCrashReportsEnabled() const
{
    const juce::ScopedLock scopedLock (lock);
    return crashReportsEnabled;
}

void ZRKLogger::setCrashReportsEnabled (bool shouldBeEnabled)
{
    const juce::ScopedLock scopedLock (lock);

    if (auto* settings = owner->getGlobalInfo())
        settings->setProperty (crashLogKey, shouldBeEnabled);

    if (shouldBeEnabled == crashReportsEnabled)
        return;

    crashReportsEnabled = shouldBeEnabled;

    if (shouldBeEnabled)
        ZRKCrashHandler::install (getLogFile());
}

juce::String ZRKLogger::getLevelName (int messageLevel)
{
    return juce::String (ZRKLogRecord::getLevelText (messageLevel)).trimEnd();
}

void ZRKLogger::_appendRecord (const std::string& record)
{
    const juce::ScopedLock scopedLock (logFileLock());
    const auto logFile = getLogFile();
    ZRKPaths::createFolder (logFile.getParentDirectory());

    // Records that could not be written are counted and named in the next one that can.
    static int lostRecords = 0;
    auto text = record + "\n";

    if (lostRecords > 0)
        text = formatRecord (juce::String (lostRecords) + " log records could not be written before this one", error, nullptr) + "\n" + text;

    // One append per record, so a record never mixes with another process's writes.
    const auto opened = ZRKLogFileAccess::openForAppending (logFile.getFullPathName().toRawUTF8());

    if (opened.descriptor < 0)
    {
        ++lostRecords;
        return;
    }

    ZRKCheckedFileStream stream (opened.descriptor);
    stream.write (text.data(), text.size());
    lostRecords = stream.close (false).wasOk() ? 0 : lostRecords + 1;
}

void ZRKLogger::_trimLogFile (const juce::File& logFile)
{
    const juce::ScopedLock scopedLock (logFileLock());

    // Only the user's own log is cut back: a link or another user's file there is never read or replaced.
    const auto opened = ZRKLogFileAccess::openForReading (logFile.getFullPathName().toRawUTF8());

    if (opened.descriptor < 0)
        return;

    const auto size = static_cast<juce::int64> (::lseek (opened.descriptor, 0, SEEK_END));
    juce::MemoryBlock tail;

    if (size > trimThresholdBytes)
    {
        tail.setSize (static_cast<size_t> (keptTailBytes));
        const auto read = ::pread (opened.descriptor, tail.getData(), tail.getSize(), size - keptTailBytes);
        tail.setSize (read > 0 ? static_cast<size_t> (read) : 0);
    }

    ::close (opened.descriptor);

    // Written beside the log and moved over it, so a failure leaves the old log whole.
    if (tail.getSize() > 0)
        (void) ZRKReplacedFile::replaceWithData (logFile, tail.getData(), tail.getSize());
}

juce::String ZRKLogger::_makeBeginBanner()
{
    auto* processor = owner->getProcessor();
    const auto cpu = (juce::SystemStats::getCpuVendor() + " " + juce::SystemStats::getCpuModel()).trim();

    juce::String levelLine;
    {
        const juce::ScopedLock scopedLock (lock);
        levelLine << "Log Level: " << getLevelName (level.load())
                  << " | Crash Reports: " << (crashReportsEnabled ? "true" : "false");
    }

    juce::String banner;
    banner << bannerRuleLine << "\n"
           << beginLine << "\n"
           << bannerRuleLine << "\n"
           << "Vrex " << getPluginVersionString() << " "
           << juce::AudioProcessor::getWrapperTypeDescription (processor->wrapperType) << "\n"
           << "Instance ID: " << instanceTag << "\n"
           << "Machine ID: " << getMachineIdentifier() << "\n"
           << juce::SystemStats::getOperatingSystemName().trim() << "\n"
           << cpu << " (" << juce::SystemStats::getNumCpus() << " cores)\n"
           << "Memory: " << juce::SystemStats::getMemorySizeInMegabytes() / megabytesPerGigabyte << " GB\n"
           << juce::SystemStats::getDeviceDescription().trim() << "\n"
           << juce::SystemStats::getJUCEVersion() << "\n"
           << "Host App: " << juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFullPathName() << "\n"
           << "Executable: " << juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName() << "\n"
           << levelLine << "\n"
           << bannerRuleLine << "\n";
    return banner;
}
