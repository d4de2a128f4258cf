/*
 * Runs loggers against the log file and compares the lines that land there with the text expected.
 * A test usually makes a processor, takes a LogFileTail to mark where its records start, writes,
 * and reads the tail by instance tag, which keeps the processor's own logger out. The order
 * matters: a tail taken before a logger is made also sees its opening banner, one taken after does
 * not. The log, its folder, the stored settings and the crash handler are shared state, so some
 * tests put modes back, delete settings or use a child process.
 */
#include <functional>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ZRKCrashHandler.h"
#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKThreadPoolManager.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/ChildProcesses.h"
#include "support/FileModes.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"

namespace
{
    const std::string loggerRule = "=============================================================";

    // A pattern has to match its whole line. The sizes are compared first because the loop indexes
    // both vectors with the same i.
    void expectLinesMatch (const std::vector<std::string>& lines, const std::vector<std::string>& patterns)
    {
        ASSERT_EQ (lines.size(), patterns.size());

        for (size_t i = 0; i < lines.size(); ++i)
        {
            SCOPED_TRACE (patterns[i]);
            EXPECT_TRUE (std::regex_match (lines[i], std::regex (patterns[i]))) << lines[i];
        }
    }

    // Puts a backslash before characters with a meaning in regular expressions: "[INFO ] " becomes
    // "\[INFO \] ". Unescaped, the brackets would be a character class that matches a single
    // character.
    std::string quoted (const std::string& text)
    {
        return std::regex_replace (text, std::regex (R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    }

    juce::MemoryBlock makePattern (size_t numBytes)
    {
        juce::MemoryBlock bytes (numBytes);

        for (size_t i = 0; i < numBytes; ++i)
            bytes[i] = static_cast<char> ('a' + i % 23); // a period that 1 MiB is no multiple of

        return bytes;
    }
}

TEST (ZRKLogger, BannersMarkTheBeginAndEndOfEachInstancesRecords)
{
    VrexAudioProcessor processor;
    const vrex::test::LogFileTail tail;
    juce::String tag;

    {
        // The logger has to go before the tail is read, since the END LOG lines are written as it
        // is destroyed; the tag is copied out because it is needed after that.
        const ZRKLogger logger (&processor);
        tag = logger.getInstanceTag();
    }

    EXPECT_TRUE (std::regex_match (tag.toStdString(), std::regex ("[0-9a-f]{8}")));

    const auto info = quoted ("[INFO ] ");
    // Values that depend on the machine are asked of JUCE again or matched loosely. A banner's
    // text ends in a line break, which gives the bare "[INFO ]" line after its last rule.
    expectLinesMatch (tail.linesOf (tag), {
        info + loggerRule,
        info + "====================      BEGIN LOG      ====================",
        info + loggerRule,
        info + "Vrex 2\\.5\\.1r2 Undefined",
        info + "Instance ID: " + tag.toStdString(),
        info + "Machine ID: [0-9a-f]{12}",
        info + quoted (juce::SystemStats::getOperatingSystemName().trim().toStdString()),
        info + ".* \\(" + std::to_string (juce::SystemStats::getNumCpus()) + " cores\\)",
        info + "Memory: [0-9]+ GB",
        info + quoted (juce::SystemStats::getDeviceDescription().trim().toStdString()),
        info + "JUCE v7\\.0\\.5",
        info + "Host App: /.+",
        info + "Executable: /.+",
        info + "Log Level: INFO \\| Crash Reports: false",
        info + loggerRule,
        quoted ("[INFO ]"),
        info + loggerRule,
        info + "====================       END LOG       ====================",
        info + loggerRule,
        quoted ("[INFO ]"),
    });
}

TEST (ZRKLogger, TakesItsThresholdFromTheLogLevelSettingClamped)
{
    VrexAudioProcessor processor;
    auto* settings = processor.getGlobalInfo();

    struct Case
    {
        juce::var setting;
        int expected;
    };

    // No setting gives INFO (2); 7 and -1 are brought into the range 0 to 4, and the text "1" is
    // read as a number.
    const Case cases[] { { {}, 2 }, { 3, 3 }, { 7, 4 }, { -1, 0 }, { "1", 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.setting.toString());

        if (c.setting.isVoid())
            settings->getTree().removeProperty ("LOG_LEVEL", nullptr);
        else
            settings->setProperty ("LOG_LEVEL", c.setting);

        EXPECT_EQ (ZRKLogger (&processor).getLevel(), c.expected);
    }
}

TEST (ZRKLogger, DropsRecordsBelowItsThresholdButNeverUnfilteredOnes)
{
    VrexAudioProcessor processor;
    processor.getGlobalInfo()->setProperty ("LOG_LEVEL", 4);
    const vrex::test::LogFileTail tail;
    juce::String tag;

    {
        ZRKLogger logger (&processor);
        tag = logger.getInstanceTag();
        logger.write ("not shown", ZRKLogger::info);
        logger.write ("shown", ZRKLogger::error);
        // 9 is not below the threshold of 4, so the record passes and gets the INVLD label.
        logger.write ("level out of range", 9);
        // A static call that knows no instance: TRACE (0) gets through in spite of the threshold,
        // and the record has no tag, so it is looked up below with an empty one.
        ZRKLogger::writeUnfiltered ("before any logger", ZRKLogger::trace);
    }

    // At threshold 4 the logger's own INFO banners are dropped as well, so no banner lines are
    // expected.
    const std::vector<std::string> expectedTagged { "[ERROR] shown", "[INVLD] level out of range" };
    EXPECT_EQ (tail.linesOf (tag), expectedTagged);
    EXPECT_EQ (tail.linesOf ({}), std::vector<std::string> { "[TRACE] before any logger" });
}

TEST (ZRKLogger, WritesMultiLineAndEmptyMessagesAsWholeRecordsEndedByLineFeeds)
{
    VrexAudioProcessor processor;
    auto* logger = processor.getLogger();

    // The jobs a new processor starts log too: only this test's records may follow the tail.
    auto& pools = dynamic_cast<ZRKThreadPoolManager&> (*processor.getThreadPoolManager());
    // Pumping lets the start-up jobs finish; a tail taken earlier could hold their records and
    // upset the count of three lines.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! pools.isReaperRunning(); }));
    const vrex::test::LogFileTail tail;

    logger->write ("first\r\nsecond", ZRKLogger::warn);
    logger->write ({}, ZRKLogger::warn);

    const std::regex header (R"(\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\]\[[0-9a-f]{8}\]\[WARN \])");
    const auto lines = tail.lines();
    ASSERT_EQ (lines.size(), 3u);
    EXPECT_EQ (tail.text().find ('\r'), std::string::npos);

    // Cutting the six characters of " first" leaves the header. Its time cannot be known
    // beforehand, so it is matched by shape and then reused to check the second line.
    const auto firstHeader = lines[0].substr (0, lines[0].size() - std::string (" first").size());
    EXPECT_TRUE (std::regex_match (firstHeader, header));
    EXPECT_EQ (lines[1], firstHeader + " second"); // the same header, time included
    EXPECT_TRUE (std::regex_match (lines[2], header)); // the empty message: the header alone
}

TEST (ZRKLogger, KeepsTheLastMebibyteOfALogOverTenMebibytesWhenAnInstanceStarts)
{
    constexpr size_t tenMebibytes = 10 * 1024 * 1024, oneMebibyte = 1024 * 1024;
    VrexAudioProcessor processor;
    const auto logFile = ZRKLogger::getLogFile();

    struct Case
    {
        size_t size;
        size_t keptFrom;
    };

    // One byte over the limit, 10485761 bytes, is cut to the last 1048576, so the kept part starts
    // at offset 9437185. Exactly 10485760 bytes is within the limit and is kept from offset 0.
    const Case cases[] { { tenMebibytes + 1, tenMebibytes + 1 - oneMebibyte }, { tenMebibytes, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto original = makePattern (c.size);
        ASSERT_TRUE (logFile.replaceWithData (original.getData(), original.getSize()));

        // Constructing the logger trims the file and then appends the opening banner; the logger
        // is still alive at the comparison, so its closing banner is not there yet.
        const ZRKLogger logger (&processor);

        juce::MemoryBlock after;
        ASSERT_TRUE (logFile.loadFileAsData (after));
        const auto keptSize = c.size - c.keptFrom;
        ASSERT_GT (after.getSize(), keptSize); // the kept bytes, then the new banner
        EXPECT_EQ (std::memcmp (after.getData(), static_cast<const char*> (original.getData()) + c.keptFrom, keptSize), 0);
        // The banner starts right behind the kept bytes with the '[' of its header, a character
        // makePattern never produces: its letters run from a to w.
        EXPECT_EQ (after[keptSize], '[');
    }
}

TEST (ZRKLogger, StreamEntriesBecomeRecordsAtTheirLevels)
{
    VrexAudioProcessor processor;
    processor.getGlobalInfo()->setProperty ("LOG_LEVEL", 0);
    ZRKLogger logger (&processor);
    // Taken after the logger, so the opening banner is outside the tail; the closing one is not
    // written until the logger goes, after the check.
    const vrex::test::LogFileTail tail;

    {
        // Text gathers in the stream until flush(), a change of level or the stream's end turns it
        // into one record, so this scope must close before the tail is read.
        ZRKLogStream stream (&logger);
        stream.appendText ("no level yet");                 // ERROR until a level is given
        stream.beginEntry (ZRKLogger::debug).appendText ("rate=").appendInt (48000);
        stream.beginEntry (ZRKLogger::debug).appendStdString (" same level continues");
        stream.flush();
        stream.appendText ("after flush");                  // the level of the last flushed entry
        stream.beginEntry (ZRKLogger::warn).appendString ("pending until the stream goes");
    }

    const std::vector<std::string> expected {
        "[ERROR] no level yet",
        "[DEBUG] rate=48000 same level continues",
        "[DEBUG] after flush",
        "[WARN ] pending until the stream goes",
    };
    EXPECT_EQ (tail.linesOf (logger.getInstanceTag()), expected);
}

/** The settings menu's crash report switch turned on: 0 when it is stored and the handler installed. */
VREX_CHILD_BODY (switchesCrashReportsOn)
{
    VrexAudioProcessor childProcessor;
    auto& childLogger = *childProcessor.getLogger();
    childLogger.setCrashReportsEnabled (true);
    const auto stored = static_cast<bool> (childProcessor.getGlobalInfo()->getProperty ("CRASH_LOG", false));
    return stored && childLogger.areCrashReportsEnabled() && ZRKCrashHandler::isInstalled() ? 0 : 1;
}

TEST (ZRKLogger, TheSettingsMenuSwitchesStoreTheirSettings)
{
    // Switching crash reports on installs the process-wide handler, so it happens in a child.
    const auto status = vrex::test::waitForChildProcess (vrex::test::startChildBody ("switchesCrashReportsOn"));
    ASSERT_TRUE (vrex::test::exitedWithSuccess (status));

    // The child's settings stay the child's: an instance reading CRASH_LOG on would install the handler here.
    ZRKPaths::getProductFile ("global.settings").deleteFile();

    VrexAudioProcessor processor;
    auto* settings = processor.getGlobalInfo();
    auto& logger = *processor.getLogger();

    for (const auto& [chosen, expected] : { std::pair { 9, 4 }, { -3, 0 }, { 1, 1 } })
    {
        SCOPED_TRACE (chosen);
        logger.setLevel (chosen);
        EXPECT_EQ (logger.getLevel(), expected);
        EXPECT_EQ (static_cast<int> (settings->getProperty ("LOG_LEVEL", {})), expected);
    }

    logger.setCrashReportsEnabled (false);
    // The default is true here, so the check passes only if false was really stored.
    EXPECT_FALSE (static_cast<bool> (settings->getProperty ("CRASH_LOG", true)));
    EXPECT_FALSE (logger.areCrashReportsEnabled());
    EXPECT_FALSE (ZRKCrashHandler::isInstalled());
}

TEST (ZRKLogger, WritesNothingThroughALinkAHardLinkAnotherUsersFileOrAPipeAtTheLogsPlaceAndCountsTheLostRecords)
{
    // Another local user may plant these where the log goes when its folder lets them.
    const auto logFile = ZRKLogger::getLogFile();
    const auto usersFile = ZRKPaths::getProductFile ("notes.txt");
    const auto nowhere = ZRKPaths::getProductFile ("nowhere.txt");
    constexpr uid_t otherUser = 65534;
    // symlink() takes the target first and the new name second. The target need not exist, which
    // the link to nowhere relies on.
    const auto plantLink = [&logFile] (const juce::File& target)
    { return ::symlink (target.getFullPathName().toRawUTF8(), logFile.getFullPathName().toRawUTF8()) == 0; };

    struct Case
    {
        const char* name;
        std::function<bool()> plant;
    };

    std::vector<Case> cases {
        { "a link to a file of the user", [&] { return plantLink (usersFile); } },
        { "a link to nowhere", [&] { return plantLink (nowhere); } },
        { "a pipe", [&] { return ::mkfifo (logFile.getFullPathName().toRawUTF8(), 0666) == 0; } },
        { "a second name of a file of the user", [&]
          { return ::link (usersFile.getFullPathName().toRawUTF8(), logFile.getFullPathName().toRawUTF8()) == 0; } },
    };

    // Only root can give a file to another user.
    if (::geteuid() == 0)
        cases.push_back ({ "a file of another user", [&]
                           { return logFile.replaceWithText ("theirs") && ::chown (logFile.getFullPathName().toRawUTF8(), otherUser, otherUser) == 0; } });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (usersFile.replaceWithText ("mine"));
        // Makes the log's folder, without which nothing could be planted. The log itself then has
        // to go, because symlink(), mkfifo() and link() fail on a name that is taken.
        ZRKLogger::writeUnfiltered ("the folder is there", ZRKLogger::info);
        ASSERT_TRUE (logFile.deleteFile());
        ASSERT_TRUE (c.plant());
        // lstat() describes the planted entry itself, where stat() would follow a link. Only a
        // regular file is read: opening a pipe that has no writer would block.
        struct stat planted {};
        ASSERT_EQ (::lstat (logFile.getFullPathName().toRawUTF8(), &planted), 0);
        const auto plantedText = S_ISREG (planted.st_mode) ? logFile.loadFileAsString() : juce::String();

        // Both records are lost and counted. In the pipe case, going on to the next line also
        // shows that the write does not wait for a reader.
        ZRKLogger::writeUnfiltered ("planted", ZRKLogger::info);
        ZRKLogger::writeUnfiltered ("planted again", ZRKLogger::info);

        EXPECT_EQ (usersFile.loadFileAsString(), "mine");
        EXPECT_FALSE (nowhere.exists());

        if (plantedText.isNotEmpty())
        {
            EXPECT_EQ (logFile.loadFileAsString(), plantedText);
        }

        ASSERT_EQ (::unlink (logFile.getFullPathName().toRawUTF8()), 0);
        ZRKLogger::writeUnfiltered ("after", ZRKLogger::info);

        juce::StringArray lines;
        lines.addLines (logFile.loadFileAsString());
        lines.removeEmptyStrings();
        // The log is new, so it holds just the report of the 2 lost records and the record that
        // brought it out.
        ASSERT_EQ (lines.size(), 2) << lines.joinIntoString ("\n");
        EXPECT_TRUE (lines[0].endsWith ("[ERROR] 2 log records could not be written before this one")) << lines[0];
        EXPECT_TRUE (lines[1].endsWith ("[INFO ] after")) << lines[1];
    }
}

TEST (ZRKLogger, AFirstRunMakesTheLogsFolderBeforeCheckingItAndLogsNoError)
{
    ASSERT_FALSE (ZRKLogger::getLogFile().getParentDirectory().exists()) << "each test starts with a support folder of its own";
    // The tail begins before there is a log, so it covers the whole life of the processor below,
    // its start and its end.
    const vrex::test::LogFileTail wholeLog;

    {
        VrexAudioProcessor processor;
    }

    ASSERT_TRUE (ZRKLogger::getLogFile().existsAsFile());
    juce::StringArray errors;

    for (const auto& line : wholeLog.lines())
        if (line.find ("[ERROR]") != std::string::npos)
            errors.add (line);

    EXPECT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
}

TEST (ZRKLogger, AnInstanceSaysSoWhenOtherUsersMayChangeTheLogOrItsFolderAndLeavesTheirModesAsTheyAre)
{
    VrexAudioProcessor processor;
    const auto logFile = ZRKLogger::getLogFile();
    const auto folder = logFile.getParentDirectory();
    const auto fileWarning = "[WARN ] The log file may be changed by other users; only its owner should write it: " + logFile.getFullPathName();
    const auto folderWarning = "[WARN ] The log folder may be changed by other users; only its owner should write it: " + folder.getFullPathName();

    // A write bit for the group (0620, 0775) is enough for a warning, and the sticky bit of 01777
    // does not lift it. Modes 0644, 0755 and 0700 leave writing to the owner and give none.
    const struct
    {
        juce::File entry;
        mode_t mode;
        juce::String warning; // empty: none
    } cases[] {
        { logFile, 0666, fileWarning },  { logFile, 0620, fileWarning },  { logFile, 0644, {} },
        { folder, 0777, folderWarning }, { folder, 01777, folderWarning }, { folder, 0775, folderWarning },
        { folder, 0755, {} },           { folder, 0700, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.entry.getFileName() + juce::String::formatted (" %04o", static_cast<unsigned int> (c.mode)));
        ASSERT_EQ (::chmod (c.entry.getFullPathName().toRawUTF8(), c.mode), 0);
        const vrex::test::LogFileTail tail;
        // The modes are checked as the logger starts, so they are set and the tail is taken before
        // this line.
        const ZRKLogger logger (&processor);

        std::vector<std::string> warnings;

        for (const auto& line : tail.linesOf (logger.getInstanceTag()))
            if (line.find ("may be changed by other users") != std::string::npos)
                warnings.push_back (line);

        EXPECT_EQ (warnings, c.warning.isEmpty() ? std::vector<std::string>() : std::vector<std::string> { c.warning.toStdString() });
        EXPECT_EQ (vrex::test::modeOf (c.entry), c.mode);
        // Puts a mode without a warning back, so that this case cannot add one to the next.
        ASSERT_EQ (::chmod (c.entry.getFullPathName().toRawUTF8(), c.entry == folder ? 0755 : 0644), 0);
    }
}
