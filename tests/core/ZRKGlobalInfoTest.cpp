/*
 * Tests the settings object against its real file: defaults, change tracking, merging of other
 * holders' changes, and what happens when the file is damaged or may not be written. The fixture
 * clears the settings, backup and log, a test may plant a file or block a path, then builds
 * ZRKGlobalInfo, whose constructor already reads the file and stores missing defaults. Results are
 * read back by parsing the XML separately and by looking at the log lines. The last tests let
 * instances, child processes and threads change settings together and check that no change is
 * lost.
 */
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ZRKFileLock.h"
#include "core/ZRKGlobalInfo.h"
#include "core/ZRKPaths.h"
#include "core/ZRKReplacedFile.h"
#include "support/ChildProcesses.h"
#include "support/ChildRendezvous.h"

namespace
{
    const juce::Time longAgo (2001, 0, 1, 12, 0);

    /** For each file the checked writer began, whether some holder had the settings' lock then. */
    std::vector<bool> settingsLockHeldAtEachWrite;

    int noteWhetherTheSettingsLockIsHeld (const juce::File&)
    {
        // A lock of its own on the lock file fails while any other holder has it.
        const auto lockFile = ZRKFileLock::getLockFile (ZRKPaths::getProductFile (ZRKGlobalInfo::settingsFileName));
        // The probe opens the lock file anew because flock conflicts between separate open file
        // descriptions, even within one process. A lock file that cannot be opened is recorded as
        // not held, and if the probe does get the lock, closing its descriptor gives it back.
        const auto probe = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        settingsLockHeldAtEachWrite.push_back (probe >= 0 && ::flock (probe, LOCK_EX | LOCK_NB) != 0);

        if (probe >= 0)
            ::close (probe);

        return -1;
    }
}

/** Every test starts without "global.settings", its backup or a log. */
class ZRKGlobalInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Recursive because one test puts a folder with a file in it where the settings file
        // belongs.
        settingsFile().deleteRecursively();
        backupFile().deleteFile();
        logFile().deleteFile();
    }

    // Cleaning after each test as well leaves no settings, backup or log to tests outside this
    // fixture.
    void TearDown() override { SetUp(); }

    static juce::File settingsFile() { return ZRKPaths::getProductFile ("global.settings"); }
    static juce::File backupFile() { return ZRKPaths::getProductFile ("global.settings.bak"); }
    static juce::File logFile() { return ZRKPaths::getProductFolder().getChildFile ("Logs/Vrex.log"); }

    static juce::StringArray logLines()
    {
        juce::StringArray lines;
        lines.addLines (logFile().loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

    /** The file parsed as a tree, independently of the class under test. */
    static juce::ValueTree readSettings()
    {
        // Text that does not parse gives a null pointer and so an invalid tree, whose properties
        // read as false or 0; an expectation of false alone does not prove that the file was read.
        const auto xml = juce::parseXML (settingsFile());
        return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
    }

    static void writeSettings (const juce::String& text) { ASSERT_TRUE (settingsFile().replaceWithText (text)); }
};

TEST_F (ZRKGlobalInfoTest, AFirstStartWritesTheDefaultsAsXmlWithCrLfLineEnds)
{
    ZRKGlobalInfo settings (nullptr);

    const auto text = settingsFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    // Visits each line feed in turn, searching from one past the last found, and wants a carriage
    // return right before it; a bare line feed anywhere fails.
    for (int i = text.indexOfChar ('\n'); i >= 0; i = text.indexOfChar (i + 1, '\n'))
        ASSERT_EQ (text[i - 1], '\r') << "at " << i;

    const auto stored = readSettings();
    EXPECT_EQ (stored.getType().toString(), "GLOBAL_INFO");
    EXPECT_EQ (stored.getNumProperties(), 4);
    EXPECT_TRUE (static_cast<bool> (stored["TOOLTIP_STATE"]));
    EXPECT_EQ (static_cast<int> (stored["FRAME_RATE_INDEX"]), 2);
    EXPECT_FALSE (static_cast<bool> (stored["CRASH_LOG"]));
    EXPECT_FALSE (static_cast<bool> (stored["ENABLE_OPEN_GL"]));

    EXPECT_EQ (settings.getFrameRate(), 60.0);
    EXPECT_DOUBLE_EQ (settings.getFrameIntervalMs(), 1000.0 / 60.0);
    EXPECT_FALSE (settings.isPointingToStaging());
    EXPECT_FALSE (settings.isDevFeaturesMode());
}

TEST_F (ZRKGlobalInfoTest, StoredValuesSurviveStartUpAndTheFrameRateFollowsItsIndex)
{
    writeSettings ("<GLOBAL_INFO TOOLTIP_STATE=\"0\" FRAME_RATE_INDEX=\"0\" POINT_TO_STAGING=\"1\"/>");
    ZRKGlobalInfo settings (nullptr);

    EXPECT_FALSE (static_cast<bool> (settings.getProperty ("TOOLTIP_STATE", true)));
    EXPECT_TRUE (settings.isPointingToStaging());
    EXPECT_FALSE (static_cast<bool> (readSettings()["TOOLTIP_STATE"]));
    EXPECT_TRUE (readSettings().hasProperty ("CRASH_LOG")); // the missing defaults were added

    // The order of the rows matters. Index 0 comes from the file and is never set here, and 7 and
    // -1 show 60 only because the row with index 2 set that rate just before; after index 1 they
    // would keep 30.
    const struct { int index; double rateHz; } cases[] { { 0, 15.0 }, { 1, 30.0 }, { 2, 60.0 }, { 7, 60.0 }, { -1, 60.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);

        if (c.index == 0)
            EXPECT_EQ (settings.getFrameRate(), 15.0); // read at start-up
        else
            settings.setProperty ("FRAME_RATE_INDEX", c.index); // an index outside the table keeps the rate

        EXPECT_EQ (settings.getFrameRate(), c.rateHz);
        EXPECT_DOUBLE_EQ (settings.getFrameIntervalMs(), 1000.0 / c.rateHz);
    }
}

TEST_F (ZRKGlobalInfoTest, OnlyAnEffectiveChangeWritesTheFile)
{
    ZRKGlobalInfo settings (nullptr);
    const auto before = settingsFile().loadFileAsString();
    // An old time stamp makes a rewrite visible, even one that writes the same text or falls
    // within the clock's resolution.
    ASSERT_TRUE (settingsFile().setLastModificationTime (longAgo));

    // The default is already true, so this changes nothing; CRASH_LOG below exists with the value
    // false, so the setter for missing properties leaves it alone.
    settings.setProperty ("TOOLTIP_STATE", true);
    settings.setPropertyIfMissing ("CRASH_LOG", true);
    settings.setDevFeature ("SHOW_NODE_IDS", true); // outside developer-features mode: nothing

    EXPECT_EQ (settingsFile().getLastModificationTime(), longAgo);
    EXPECT_EQ (settingsFile().loadFileAsString(), before);
    EXPECT_FALSE (settings.hasDevFeature ("SHOW_NODE_IDS"));
    EXPECT_FALSE (settings.getDevFeature ("SHOW_NODE_IDS"));

    settings.setProperty ("EDITOR_SCALE_FACTOR", 1.25);
    EXPECT_NE (settingsFile().getLastModificationTime(), longAgo);
    EXPECT_EQ (static_cast<double> (readSettings()["EDITOR_SCALE_FACTOR"]), 1.25);
}

TEST_F (ZRKGlobalInfoTest, DeveloperFeaturesAreStoredOnlyInDeveloperFeaturesMode)
{
    writeSettings ("<GLOBAL_INFO DEV_FEATURES_MODE=\"1\"/>");
    ZRKGlobalInfo settings (nullptr);

    ASSERT_TRUE (settings.isDevFeaturesMode());
    // In this mode the child tree for developer features is there right after construction, before
    // a feature is set; the feature itself stays absent until then.
    EXPECT_TRUE (settings.getTree().getChildWithName ("DEV_FEATURES_VALUE_TREE").isValid());
    EXPECT_FALSE (settings.hasDevFeature ("SHOW_NODE_IDS"));

    settings.setDevFeature ("SHOW_NODE_IDS", true);
    EXPECT_TRUE (settings.hasDevFeature ("SHOW_NODE_IDS"));
    EXPECT_TRUE (settings.getDevFeature ("SHOW_NODE_IDS"));
    EXPECT_TRUE (static_cast<bool> (readSettings().getChildWithName ("DEV_FEATURES_VALUE_TREE")["SHOW_NODE_IDS"]));
}

TEST_F (ZRKGlobalInfoTest, AnUnparsableFileIsLoggedOnceKeptAsABackupAndReplacedByDefaults)
{
    const juce::String damaged ("TOOLTIP_STATE=0 (not XML)");
    writeSettings (damaged);

    ZRKGlobalInfo settings (nullptr);

    const auto lines = logLines();
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].matchesWildcard ("[*-*-*T*:*:*.*Z][ERROR] *", false)) << lines[0];
    EXPECT_TRUE (lines[0].contains ("] Failed to parse global.settings file. path=" + settingsFile().getFullPathName() + ": holds no XML document element"))
        << lines[0];

    EXPECT_EQ (backupFile().loadFileAsString(), damaged);
    // The fallback passed is false, so true can only come from the defaults that replaced the
    // damaged content.
    EXPECT_TRUE (static_cast<bool> (settings.getProperty ("TOOLTIP_STATE", false)));
    EXPECT_EQ (readSettings().getNumProperties(), 4);
}

TEST_F (ZRKGlobalInfoTest, TheBackupOfADamagedFileIsWrittenUnderTheSettingsLockAsTheSettingsAre)
{
    const juce::String damaged ("not XML");
    writeSettings (damaged);
    settingsLockHeldAtEachWrite.clear();
    ZRKReplacedFile::watchTemporaries ({ &noteWhetherTheSettingsLockIsHeld, nullptr });

    {
        ZRKGlobalInfo settings (nullptr); // keeps the backup, then writes the defaults
    }

    // The watcher is set through a static call, so it outlives the settings object and would go on
    // recording the writes of later tests.
    ZRKReplacedFile::watchTemporaries ({});
    EXPECT_EQ (backupFile().loadFileAsString(), damaged);
    // At least the backup and the defaults must have been written; without this bound an empty
    // vector would pass the comparison below.
    ASSERT_GE (settingsLockHeldAtEachWrite.size(), 2u);
    EXPECT_EQ (settingsLockHeldAtEachWrite, std::vector<bool> (settingsLockHeldAtEachWrite.size(), true));
}

TEST_F (ZRKGlobalInfoTest, ADamagedFileThatCannotBeBackedUpIsKeptAsItIsTheChangesWaitAndTheReasonIsLoggedOnce)
{
    const auto settingsPath = settingsFile().getFullPathName();
    // Well-formed XML, so only its size makes it unusable: the padding alone is 1100 * 1024 =
    // 1126400 bytes, over the bound of 1048576.
    const auto oversized = "<GLOBAL_INFO LOG_LEVEL=\"1\" PAD=\"" + juce::String::repeatedString ("x", 1100 * 1024) + "\"/>";

    const struct
    {
        const char* name;
        juce::String text;
        bool readOnlyBackup;
        juce::String reason;
    } cases[] {
        { "a backup the user made read-only", "not XML", true, "the file " + backupFile().getFullPathName() + " is read-only; it is left as it is" },
        { "a file over the size bound", oversized, false, "it is larger than 1048576 bytes" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetUp();
        writeSettings (c.text);

        if (c.readOnlyBackup)
        {
            ASSERT_TRUE (backupFile().replaceWithText ("an older backup"));
            ASSERT_EQ (::chmod (backupFile().getFullPathName().toRawUTF8(), 0444), 0);
        }

        // Replacing a file by renaming another over it changes the inode number, so an equal
        // number afterwards shows that the same file is still there. The text comparison below
        // covers a write in place.
        struct stat before {};
        ASSERT_EQ (::stat (settingsPath.toRawUTF8(), &before), 0);

        {
            ZRKGlobalInfo settings (nullptr); // stores its defaults, which would replace the file
            // Three saves are asked for in this block: the defaults, 0 and 3. None may reach the
            // file, yet the reason must be logged just once.
            settings.setProperty ("LOG_LEVEL", 0);
            settings.setProperty ("LOG_LEVEL", 3);
            EXPECT_EQ (static_cast<int> (settings.getProperty ("LOG_LEVEL", 2)), 3) << "the change is kept in memory";
        }

        struct stat after {};
        ASSERT_EQ (::stat (settingsPath.toRawUTF8(), &after), 0);
        EXPECT_EQ (after.st_ino, before.st_ino) << "the file is never replaced";
        // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing more than a megabyte of
        // text.
        EXPECT_TRUE (settingsFile().loadFileAsString() == c.text);
        EXPECT_EQ (backupFile().exists() ? backupFile().loadFileAsString() : "-", c.readOnlyBackup ? "an older backup" : "-");

        const auto notSaved = "[ERROR] Global settings not saved, the change is kept for the next save: the damaged settings file " + settingsPath
                            + " is kept as it is, as it could not be backed up: " + c.reason;
        int count = 0;

        for (const auto& line : logLines())
            count += line.endsWith (notSaved) ? 1 : 0;

        EXPECT_EQ (count, 1) << logLines().joinIntoString ("\n");
    }
}

TEST_F (ZRKGlobalInfoTest, AFolderInTheFilesPlaceIsLoggedAndTheValueStaysSet)
{
    ZRKGlobalInfo settings (nullptr);
    settingsFile().deleteFile();
    // create also makes the missing parent folders, so global.settings itself becomes a folder
    // with a file in it.
    ASSERT_TRUE (settingsFile().getChildFile ("keep").create()); // nothing can replace a full folder with a file

    settings.setProperty ("LOG_LEVEL", 0);

    EXPECT_EQ (static_cast<int> (settings.getProperty ("LOG_LEVEL", 2)), 0);
    const auto lines = logLines();
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].endsWith ("[ERROR] Global settings not saved, the change is kept for the next save: "
                                    + settingsFile().getFullPathName() + " is a folder, not a regular file")) << lines[0];
}

TEST_F (ZRKGlobalInfoTest, AFileOrFolderTheUserMadeReadOnlyIsNeverReplacedTheChangesAreKeptAndTheReasonLoggedOnce)
{
    const auto folder = settingsFile().getParentDirectory();

    // Modes the access check honours for root as well, so the test holds whoever runs it.
    const struct
    {
        const char* name;
        juce::File entry;
        mode_t mode, restored;
        juce::String reason;
    } cases[] {
        { "file read-only", settingsFile(), 0444, 0644, "the file " + settingsFile().getFullPathName() + " is read-only" },
        { "folder read-only", folder, 0555, 0755, "the folder " + folder.getFullPathName() + " is read-only" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetUp();
        ZRKGlobalInfo settings (nullptr);
        // The log's folder has to exist before the chmod, as a read-only folder would take no new
        // subfolder and the reason could not be logged.
        ASSERT_TRUE (logFile().getParentDirectory().createDirectory());
        ASSERT_EQ (::chmod (c.entry.getFullPathName().toRawUTF8(), c.mode), 0);
        struct stat before {};
        ASSERT_EQ (::stat (settingsFile().getFullPathName().toRawUTF8(), &before), 0);
        const auto textBefore = settingsFile().loadFileAsString();

        // Three changes that each differ from the value before, so each asks for a save; the log
        // must still show one line only.
        settings.setProperty ("LOG_LEVEL", 0);
        settings.setProperty ("LOG_LEVEL", 1);
        settings.setProperty ("FRAME_RATE_INDEX", 1);

        EXPECT_EQ (static_cast<int> (settings.getProperty ("LOG_LEVEL", 2)), 1);
        struct stat after {};
        ASSERT_EQ (::stat (settingsFile().getFullPathName().toRawUTF8(), &after), 0);
        EXPECT_EQ (after.st_ino, before.st_ino) << "the file is never replaced";
        EXPECT_EQ (after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ (settingsFile().loadFileAsString(), textBefore);

        const auto lines = logLines();
        ASSERT_EQ (lines.size(), 1) << lines.joinIntoString ("\n");
        EXPECT_TRUE (lines[0].endsWith ("[ERROR] Global settings not saved, the change is kept for the next save: " + c.reason)) << lines[0];

        // The next save that may write takes the kept changes along.
        ASSERT_EQ (::chmod (c.entry.getFullPathName().toRawUTF8(), c.restored), 0);
        // CRASH_LOG is false by default, so this is an effective change and starts a save. The
        // file then has to hold LOG_LEVEL 1, the latest kept value and not 0, and FRAME_RATE_INDEX
        // 1.
        settings.setProperty ("CRASH_LOG", true);
        EXPECT_EQ (static_cast<int> (readSettings()["LOG_LEVEL"]), 1);
        EXPECT_EQ (static_cast<int> (readSettings()["FRAME_RATE_INDEX"]), 1);
    }
}

TEST_F (ZRKGlobalInfoTest, InstancesKeepOneAnothersChanges)
{
    ZRKGlobalInfo first (nullptr), second (nullptr);

    second.setProperty ("EDITOR_SCALE_FACTOR", 1.5);
    // Saving only its own copy would drop the 1.5 just stored by the second instance. A save has
    // to bring together the file's content and the instance's own change, so that all three values
    // survive.
    first.setProperty ("LOG_LEVEL", 4);           // first's copy still lacks the scale factor
    second.setProperty ("TOOLTIP_STATE", false);  // second's copy still lacks the log level

    const auto stored = readSettings();
    EXPECT_EQ (static_cast<double> (stored["EDITOR_SCALE_FACTOR"]), 1.5);
    EXPECT_EQ (static_cast<int> (stored["LOG_LEVEL"]), 4);
    EXPECT_FALSE (static_cast<bool> (stored["TOOLTIP_STATE"]));
}

TEST_F (ZRKGlobalInfoTest, AReloadRefillsTheSameTreeAndTheReadersForAnyThreadFollowEveryChange)
{
    ZRKGlobalInfo settings (nullptr), otherInstance (nullptr);
    // A ValueTree is a handle to shared data. If a reload put a new tree in place instead of
    // refilling this one, the handle would go on showing the old values.
    auto heldTree = settings.getTree(); // as a control or the standalone's test sample holds it
    const auto before = settings.getSnapshot();

    otherInstance.setProperty ("EDITOR_SCALE_FACTOR", 1.5);
    settings.loadFromFile();

    // The reload reaches a tree handle taken before it, and the readers see it.
    EXPECT_EQ (static_cast<double> (heldTree["EDITOR_SCALE_FACTOR"]), 1.5);
    EXPECT_EQ (static_cast<double> (settings.getProperty ("EDITOR_SCALE_FACTOR", 0.0)), 1.5);

    // A change made on the tree itself, as bound controls make it, is published too.
    heldTree.setProperty ("POINT_TO_STAGING", true, nullptr);
    EXPECT_TRUE (settings.isPointingToStaging());
    // Adding a child is a different change from setting a property, and it too has to be published
    // to the snapshots.
    heldTree.getOrCreateChildWithName ("DEV_FEATURES_VALUE_TREE", nullptr);
    EXPECT_TRUE (settings.getSnapshot()->getChildWithName ("DEV_FEATURES_VALUE_TREE").isValid());

    // A snapshot taken earlier never changes under its reader.
    EXPECT_FALSE (before->hasProperty ("EDITOR_SCALE_FACTOR"));
    EXPECT_FALSE (before->hasProperty ("POINT_TO_STAGING"));
}

/** Arrives at the rendezvous and waits there, then writes the child's own key (the first argument) the number of times given. */
VREX_CHILD_BODY (writesItsOwnSettingsKey)
{
    // The child's own two arguments come first and the rendezvous's follow, hence 2. The settings
    // are opened only after the wait, so the start-up reads compete with the other children's
    // writes as well.
    vrex::test::ChildRendezvous::arrive (arguments, 2, true);

    ZRKGlobalInfo settings (nullptr);
    const juce::Identifier key ("CHILD_" + juce::String (arguments.at (0)));

    // Values rise to the number of writes, so the value stored at the end equals that count when
    // the last write got through.
    for (int value = 1; value <= std::stoi (arguments.at (1)); ++value)
        settings.setProperty (key, value);

    return 0;
}

TEST_F (ZRKGlobalInfoTest, ProcessesWritingDifferentKeysAtTheSameTimeAllKeepTheirChanges)
{
    constexpr int numChildren = 4;
    constexpr int writesPerChild = 25;

    // Its copy is taken before the children write, so the save after they end must not put that
    // copy over their values.
    ZRKGlobalInfo parent (nullptr); // read before any child writes

    // Every child has started and waits before any of them writes.
    vrex::test::ChildRendezvous rendezvous;
    ASSERT_TRUE (rendezvous.isValid());
    std::vector<pid_t> children;

    for (int child = 0; child < numChildren; ++child)
    {
        std::vector<std::string> arguments { std::to_string (child), std::to_string (writesPerChild) };
        const auto meeting = rendezvous.childArguments();
        arguments.insert (arguments.end(), meeting.begin(), meeting.end());
        children.push_back (vrex::test::startChildBody ("writesItsOwnSettingsKey", arguments));
    }

    // Releasing only after every arrival keeps an early child from finishing its 25 writes before
    // a later one has started.
    EXPECT_TRUE (rendezvous.waitForArrivals (numChildren, vrex::test::childProcessTimeLimit)) << "every child started";
    rendezvous.release();

    for (const auto pid : children)
        EXPECT_TRUE (vrex::test::exitedWithSuccess (vrex::test::waitForChildProcess (pid)));

    parent.setProperty ("PARENT", 1);

    const auto stored = readSettings();

    for (int child = 0; child < numChildren; ++child)
        EXPECT_EQ (static_cast<int> (stored.getProperty ("CHILD_" + juce::String (child), 0)), writesPerChild) << child;

    EXPECT_EQ (static_cast<int> (stored["PARENT"]), 1);
    EXPECT_EQ (static_cast<int> (stored["FRAME_RATE_INDEX"]), 2);
}

namespace
{
    /** No message manager for as long as it lives, as in a command-line tool; the test program's comes back after. */
    struct WithoutAMessageManager
    {
        WithoutAMessageManager() { juce::MessageManager::deleteInstance(); }
        ~WithoutAMessageManager() { juce::MessageManager::getInstance(); }
    };
}

TEST (ZRKGlobalInfoWithoutAMessageManager, ThreadsThatChangeTheSettingsTakeTurnsAndKeepEveryChange)
{
    constexpr int numWriters = 3;
    constexpr int writesPerWriter = 40;
    constexpr int reloads = 20;

    // Declared before the settings and so destroyed after them: the settings live wholly without a
    // message manager.
    const WithoutAMessageManager noMessageThread;
    ZRKGlobalInfo settings (nullptr);
    std::vector<std::thread> writers;

    for (int writer = 0; writer < numWriters; ++writer)
        writers.emplace_back ([&settings, writer]
        {
            for (int value = 1; value <= writesPerWriter; ++value)
                settings.setProperty (juce::Identifier ("WRITER_" + juce::String (writer)), value);
        });

    // Reloads run on this thread while the writers change settings. A reload that read the file
    // before a change was stored and filled the tree after it would undo the change, so both have
    // to take turns.
    for (int reload = 0; reload < reloads; ++reload)
        settings.loadFromFile();

    // Joined before anything is checked with ASSERT: leaving the test with a thread still joinable
    // would end the program, and the values are final only now.
    for (auto& thread : writers)
        thread.join();

    const auto xml = juce::parseXML (settings.getSettingsFile());
    ASSERT_NE (xml, nullptr);
    const auto stored = juce::ValueTree::fromXml (*xml);

    for (int writer = 0; writer < numWriters; ++writer)
    {
        const juce::Identifier key ("WRITER_" + juce::String (writer));
        EXPECT_EQ (static_cast<int> (settings.getTree()[key]), writesPerWriter) << writer;
        EXPECT_EQ (static_cast<int> (stored[key]), writesPerWriter) << writer;
    }
}
