/*
 * Constructs real processors and checks what that does to the files in the support folder: an old
 * default preset is moved or backed up, a missing one is created, users' files and modes are kept
 * and leftovers of interrupted saves are removed. Because the constructor does this work, tests
 * lay out files and open the log tail before they create the processor. What belongs to a whole
 * process, such as the umask or a contested lock, is tested in child processes that report through
 * their exit status.
 */
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ZRKFileLock.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKPluginVersion.h"
#include "modulation/ZRKCurveState.h"
#include "plugin/VrexAudioProcessor.h"
#include "presets/ZRKDiskPresetViewDataProvider.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "presets/ZRKPresetViewModel.h"
#include "presets/ZRKSubPresetActions.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKIssueBase.h"
#include "support/ChildProcesses.h"
#include "support/ChildRendezvous.h"
#include "support/FileModes.h"
#include "support/LogFixtures.h"

TEST (VrexAudioProcessor, VersionTextIsReleaseRAndBuild)
{
    // The same release number is expected of the default preset's version further down, so a new
    // version changes both places.
    EXPECT_EQ (getPluginVersionString(), "2.5.1r2");
}

TEST (VrexAudioProcessor, CreationFunctionBuildsTheProductProcessor)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<VrexAudioProcessor*> (processor.get()), nullptr);
    EXPECT_EQ (processor->getName(), "Vrex");
}

// Deleting through a base pointer is defined only if that base has a virtual destructor. Each base
// therefore gets an object of its own to destroy.
TEST (VrexAudioProcessor, CanBeDeletedThroughEachOfItsPolymorphicParts)
{
    std::unique_ptr<juce::AudioProcessor> asFramework (new VrexAudioProcessor());
    asFramework.reset();

    std::unique_ptr<juce::VST3ClientExtensions> asExtensions (new VrexAudioProcessor());
    asExtensions.reset();

    std::unique_ptr<ZRKProcessorInterface> asInterface (new VrexAudioProcessor());
    asInterface.reset();

    SUCCEED(); // leak detectors and the sanitizers check that each path ran the whole destructor chain
}

namespace
{
    juce::File legacyDefaultPreset() { return ZRKPaths::getUserPresetsFolder().getChildFile ("1. DEFAULT.xml"); }
    juce::File defaultPresetBackup() { return ZRKPaths::getUserPresetsFolder().getChildFile ("1. DEFAULT.xml.bak"); }

    /** A file's text, or "-" when there is no such file. */
    juce::String contentOf (const juce::File& file)
    {
        // An empty file gives an empty text, not "-". A folder at the path does give "-", which
        // the blocked cases below rely on.
        return file.existsAsFile() ? file.loadFileAsString() : "-";
    }

    /** Makes the path a folder that holds a file, so nothing can be moved onto it. */
    void blockWithFolder (const juce::File& path)
    {
        // Creating the inner file also creates the folders above it, so the path itself becomes a
        // non-empty folder. A failed assertion here returns from this helper only, and the calling
        // test goes on.
        ASSERT_TRUE (path.getChildFile ("keep").create());
    }
}

TEST (VrexAudioProcessor, CreationMovesTheDefaultPresetFromItsOlderPlaceOrBacksItUp)
{
    // The obstacle put in the way of the move before the processor is created; the cases with none
    // are expected to log no error.
    enum Blocked { none, backup, readOnlyBackup, newFile };

    struct Case
    {
        const char* name;
        const char* oldText;   // null: no old file
        const char* newText;   // null: no "Default.xml"
        const char* backupText; // null: no older backup
        Blocked blocked;
        const char* expectedOld;
        const char* expectedNew;
        const char* expectedBackup;
        // The words %old, %backup and %new are filled in with full paths during the run, since the
        // paths are not known when the table is built.
        const char* expectedError; // null: nothing logged
    };

    // With both files present the old one becomes the backup and the new one stays: "old" and
    // "new" end as "-" for the old place, "new" for the new one and "old" for the backup, even
    // over an "older" backup. When a move is blocked, the old file must stay where it was.
    const Case cases[] {
        { "only the old file", "old", nullptr, nullptr, none, "-", "old", "-", nullptr },
        { "both files", "old", "new", nullptr, none, "-", "new", "old", nullptr },
        { "both files and an older backup", "old", "new", "older", none, "-", "new", "old", nullptr },
        { "no old file", nullptr, "new", "older", none, "-", "new", "older", nullptr },
        { "backup cannot be replaced", "old", "new", nullptr, backup, "old", "new", "-",
          "Failed to move existing preset file %old to backup location %backup: %backup is a folder, not a regular file; it is left as it is" },
        { "the user made the older backup read-only", "old", "new", "older", readOnlyBackup, "old", "new", "older",
          "Failed to move existing preset file %old to backup location %backup: the file %backup is read-only; it is left as it is" },
        { "new place is taken by a folder", "old", nullptr, nullptr, newFile, "old", "-", "-",
          "Failed to move old preset file %old to new location %new: %new is a folder, not a regular file; it is left as it is" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A root for each case keeps one case's files out of the next; the paths below are asked
        // for after it is in place.
        const vrex::test::ScopedSupportRoot support;

        const std::pair<const char*, juce::File> files[] {
            { c.oldText, legacyDefaultPreset() },
            { c.newText, ZRKPaths::getDefaultPresetFile() },
            { c.backupText, defaultPresetBackup() },
        };

        for (const auto& [text, file] : files)
        {
            if (text != nullptr)
            {
                ASSERT_TRUE (file.replaceWithText (text));
            }
        }

        // Obstacles come after the files, because a backup has to be written before it can be made
        // read-only. The two folder cases give no text for the blocked path, so it is still free.
        if (c.blocked == backup)
            blockWithFolder (defaultPresetBackup());
        else if (c.blocked == readOnlyBackup)
        {
            ASSERT_TRUE (defaultPresetBackup().setReadOnly (true));
        }
        else if (c.blocked == newFile)
            blockWithFolder (ZRKPaths::getDefaultPresetFile());

        // Opened before the constructor runs, since that is when the move logs its errors.
        const vrex::test::LogFileTail tail;
        VrexAudioProcessor processor;

        EXPECT_EQ (contentOf (legacyDefaultPreset()), c.expectedOld);
        EXPECT_EQ (contentOf (ZRKPaths::getDefaultPresetFile()), c.expectedNew);
        EXPECT_EQ (contentOf (defaultPresetBackup()), c.expectedBackup);

        // The text alone would not show a backup that was made writable and then left, so its mode
        // is checked too.
        if (c.blocked == readOnlyBackup)
        {
            EXPECT_EQ (vrex::test::modeOf (defaultPresetBackup()), 0444);
        }

        std::vector<std::string> expectedErrors;

        if (c.expectedError != nullptr)
            expectedErrors.push_back ("[ERROR] " + juce::String (c.expectedError)
                                                      .replace ("%old", legacyDefaultPreset().getFullPathName())
                                                      .replace ("%backup", defaultPresetBackup().getFullPathName())
                                                      .replace ("%new", ZRKPaths::getDefaultPresetFile().getFullPathName())
                                                      .toStdString());

        std::vector<std::string> errors;

        // Only this instance's lines count, and only those that begin with the error mark. Whole
        // lists are compared below, so an unexpected extra error fails a case just as a missing
        // one does.
        for (const auto& line : tail.linesOf (processor.getLogger()->getInstanceTag()))
            if (line.rfind ("[ERROR]", 0) == 0)
                errors.push_back (line);

        EXPECT_EQ (errors, expectedErrors);
    }
}

/** The process's move of the old default preset, once it has arrived at the rendezvous: its result is the child's status. */
VREX_CHILD_BODY (migrateTheDefaultPreset)
{
    vrex::test::ChildRendezvous::arrive (arguments, 0, false);
    ZRKLogStream log (nullptr);
    // The parent compares this number with the same enum, cast the same way.
    return static_cast<int> (VrexAudioProcessor::migrateDefaultPreset (log));
}

TEST (VrexAudioProcessor, ProcessesRacingToMigrateMoveTheDefaultPresetExactlyOnce)
{
    using Migration = VrexAudioProcessor::DefaultPresetMigration;
    const vrex::test::ScopedSupportRoot support;
    ASSERT_TRUE (legacyDefaultPreset().replaceWithText ("old"));

    // Another host holds the presets folder's lock while two more processes start migrating.
    const auto lockPath = ZRKFileLock::getLockFile (ZRKPaths::getUserPresetsFolder()).getFullPathName();
    // A flock lock belongs to the open file description, so this one shuts out the racers, which
    // open the file themselves. Close-on-exec keeps the descriptor out of programs started from
    // here.
    const int otherHost = ::open (lockPath.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE (otherHost, 0);
    ASSERT_EQ (::flock (otherHost, LOCK_EX), 0);

    vrex::test::ChildRendezvous rendezvous;
    ASSERT_TRUE (rendezvous.isValid());
    const pid_t racers[] { vrex::test::startChildBody ("migrateTheDefaultPreset", rendezvous.childArguments()),
                           vrex::test::startChildBody ("migrateTheDefaultPreset", rendezvous.childArguments()) };

    // Both have started; by the end of the wait both are trying the lock.
    EXPECT_TRUE (rendezvous.waitForArrivals (2, vrex::test::childProcessTimeLimit));
    constexpr int waitMilliseconds = 300;
    // A racer reports its arrival before it calls the migration, so two arrivals do not yet mean
    // that both have reached the lock.
    juce::Thread::sleep (waitMilliseconds);
    EXPECT_EQ (contentOf (legacyDefaultPreset()), "old"); // both wait for the lock
    ::flock (otherHost, LOCK_UN);
    ::close (otherHost);

    std::vector<vrex::test::ProcessStatus> results;

    for (const auto pid : racers)
        results.push_back (vrex::test::waitForChildProcess (pid));

    using vrex::test::ProcessStatus;
    // Either racer may get the lock first, so the order is left open. The winner moves the file;
    // the other then finds no old file and has nothing to do.
    EXPECT_THAT (results, ::testing::UnorderedElementsAre (ProcessStatus::exited (static_cast<int> (Migration::nothingToMove)),
                                                           ProcessStatus::exited (static_cast<int> (Migration::moved))));
    EXPECT_EQ (contentOf (legacyDefaultPreset()), "-");
    EXPECT_EQ (contentOf (ZRKPaths::getDefaultPresetFile()), "old");
    // A backup would mean that a racer had found the old and the new file side by side.
    EXPECT_EQ (contentOf (defaultPresetBackup()), "-");
}

TEST (VrexAudioProcessor, AFreshSupportFolderGetsADefaultPresetThatIsListedAndInitialisesWithoutANotice)
{
    const vrex::test::ScopedSupportRoot support;
    const auto defaultPreset = ZRKPaths::getDefaultPresetFile();
    // Without this, a file left from elsewhere could pass for the one the constructor creates.
    ASSERT_FALSE (defaultPreset.exists());

    VrexAudioProcessor processor;
    ASSERT_TRUE (defaultPreset.existsAsFile());
    const auto xml = juce::parseXML (defaultPreset);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (ZRKPresetActions::getPresetVersion (juce::ValueTree::fromXml (*xml)), "2.5.1");

    // The browser's model lists it as the active preset without a notice.
    auto* issues = processor.getIssueManager();
    // Reads the issues anew at each call, so the checks at the end see what loading the preset
    // added.
    const auto titles = [issues]
    {
        juce::StringArray result;
        for (const auto& issue : issues->getIssues())
            result.add (issue->getTitle());
        return result;
    };

    ZRKPresetViewModel model (&processor, std::make_unique<ZRKDiskPresetViewDataProvider> (&processor));
    const auto users = model.getPresetsOfPack ("User");
    // Stops the test here if the list is empty, because front() on an empty vector is undefined.
    ASSERT_EQ (users.size(), 1u);
    EXPECT_EQ (users.front().name, "Default");
    EXPECT_EQ (model.getActivePreset().name, "Default");

    // "Initialize preset" finds it.
    processor.getPresetManager()->getPresetActions().loadDefaultPreset ("Default");
    EXPECT_FALSE (titles().contains ("Preset library not updated"));
    EXPECT_FALSE (titles().contains ("Default preset not found"));
}

TEST (VrexAudioProcessor, AUsersOwnDefaultPresetIsNeverReplaced)
{
    const vrex::test::ScopedSupportRoot support;
    // No processor has run under this root yet, so the folder has to be made by hand.
    ASSERT_TRUE (ZRKPaths::getDefaultPresetFile().getParentDirectory().createDirectory());
    // The text is not even XML, so the file must be kept for being there, not for being a valid
    // preset.
    ASSERT_TRUE (ZRKPaths::getDefaultPresetFile().replaceWithText ("mine"));

    VrexAudioProcessor processor;
    EXPECT_EQ (contentOf (ZRKPaths::getDefaultPresetFile()), "mine");
}

TEST (VrexAudioProcessor, AFirstRunMakesItsFoldersAndFilesWithTheUmasksModesAndASecondRunKeepsThem)
{
    // With this mask a folder asked for with 0777 gets 0755 and a file asked for with 0666 gets
    // 0644, the two modes expected below.
    const vrex::test::ScopedUmask umask022 (022);
    const auto root = ZRKPaths::getApplicationDataFolder();

    const auto modesOfEverything = [&]
    {
        std::map<juce::String, mode_t> modes;

        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
            modes[entry.getFile().getRelativePathFrom (root)] = vrex::test::modeOf (entry.getFile());

        return modes;
    };

    // The instance is destroyed at once, so whatever its destructor writes is also on disk before
    // the modes are read.
    std::make_unique<VrexAudioProcessor>().reset();
    const auto firstRun = modesOfEverything();
    // An empty map would let the loop below pass without checking anything.
    ASSERT_TRUE (firstRun.count ("Halvorn/Vrex/Presets/User/Default.xml"));

    for (const auto& [path, mode] : firstRun)
    {
        SCOPED_TRACE (path);
        EXPECT_EQ (mode, juce::File (root.getChildFile (path)).isDirectory() ? 0755 : 0644);
    }

    // A user's own choice for a folder stands through later runs and saves.
    const auto user = ZRKPaths::getUserPresetsFolder();
    // 0750 differs from the 0755 the first run gave, so a later run that set the mode again would
    // show.
    ASSERT_EQ (::chmod (user.getFullPathName().toRawUTF8(), 0750), 0);
    {
        VrexAudioProcessor processor;
        processor.getPresetManager()->getPresetActions().saveCurrentPreset ("Mine", {}, "User");
        processor.getPresetManager()->changeFavorite (user.getChildFile ("Mine.xml").getFullPathName(), true);
    }

    // Not const, because operator[] may insert. A path that was not created reads as mode 0 and
    // fails its comparison.
    auto secondRun = modesOfEverything();
    EXPECT_EQ (secondRun["Halvorn/Vrex/Presets/User"], 0750);
    EXPECT_EQ (secondRun["Halvorn/Vrex/Presets/User/Mine.xml"], 0644);
    EXPECT_EQ (secondRun["Halvorn/Vrex/Favorites"], 0644);
}

/** A new user's first run under the umask given: a preset, a favourite, a curve preset and a log line saved. */
VREX_CHILD_BODY (firstRunUnderAUmask)
{
    ::umask (static_cast<mode_t> (std::stoi (arguments.at (0))));
    // The umask has to be set before this line, since the constructor already creates folders and
    // files.
    VrexAudioProcessor processor;
    auto* presets = processor.getPresetManager();
    presets->getPresetActions().saveCurrentPreset ("Mine", {}, "User");
    presets->changeFavorite (ZRKPaths::getUserPresetsFolder().getChildFile ("Mine.xml").getFullPathName(), true);

    juce::ValueTree curve (ZRKCurveState::curvePresetType);
    const auto curveFile = ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder).getChildFile ("Wide.xml");
    presets->getSubPresetActions().saveSubPreset (curve, curveFile, "CURVE_PRESET");

    ZRKLogger::writeUnfiltered ("a line of its own", ZRKLogger::info);

    // A save that wrote nothing would leave no bad mode to find, so a missing file makes the child
    // fail with status 1.
    for (const auto& made : { curveFile, ZRKPaths::getUserPresetsFolder().getChildFile ("Mine.xml"), ZRKPaths::getFavoritesFile(),
                              ZRKPaths::getProductFile ("global.settings"), ZRKLogger::getLogFile() })
        if (! made.existsAsFile())
            return 1;

    return 0;
}

TEST (VrexAudioProcessor, UnderEveryUsualUmaskNothingAFirstRunSavesOrLogsIsWritableByOthers)
{
    // Each umask in a process of its own: the umask is the whole process's, and a child's
    // settings and folders start from nothing, as a new user's do.
    for (const mode_t mask : { 000u, 002u, 022u, 077u })
    {
        SCOPED_TRACE (mask);
        const vrex::test::ScopedSupportRoot support;

        // The mask travels as decimal text and is read back as decimal: 022 is sent as "18", which
        // is 022 again in the child.
        const auto child = vrex::test::startChildBody ("firstRunUnderAUmask", { std::to_string (mask) });

        // Waiting comes before the walk through the folder, so the child has finished writing by
        // then.
        ASSERT_TRUE (vrex::test::exitedWithSuccess (vrex::test::waitForChildProcess (child))) << "the saves and the log line were made";

        const auto root = support.getRoot();
        // The iterator gives only what lies inside the root, so the root is added by hand.
        std::vector<juce::File> entries { root };

        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories, juce::File::FollowSymlinks::no))
            entries.push_back (entry.getFile());

        // Guards against a walk that found next to nothing and so had nothing to object to.
        EXPECT_GT (entries.size(), 10u);

        // The bits 022 are write permission for group and others. A file left at 0666 under mask
        // 000 gives 022 here and fails, while 0644 gives 0.
        for (const auto& entry : entries)
            EXPECT_EQ (vrex::test::modeOf (entry) & 022, 0) << entry.getFullPathName() << " is " << std::oct << vrex::test::modeOf (entry);
    }
}

TEST (VrexAudioProcessor, TheFirstInstanceRemovesWhatInterruptedSavesLeftInTheSupportFolderAndNothingElse)
{
    const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    // These two have both marks of a leftover, the name and the age, and lie in different folders
    // so that both places are covered.
    const auto left = { ZRKPaths::getProductFile (".vrex-k3x9q0ab.tmp"), ZRKPaths::getUserPresetsFolder().getChildFile (".vrex-7hd02msa.tmp") };
    const auto underWay = ZRKPaths::getUserPresetsFolder().getChildFile (".vrex-u5e7w1r2.tmp"); // another instance's save, just begun
    // Made as old as the leftovers below, so its name alone has to save it.
    const auto notOurs = ZRKPaths::getUserPresetsFolder().getChildFile (".vrex-notes.tmp");

    // The time is set after the text, because writing would make the file new again.
    for (const auto& file : left)
        ASSERT_TRUE (file.replaceWithText ("<partial") && file.setLastModificationTime (anHourAgo));

    // Keeps the time of its writing, so its age alone tells it from the leftovers.
    ASSERT_TRUE (underWay.replaceWithText ("<partial"));
    ASSERT_TRUE (notOurs.replaceWithText ("mine") && notOurs.setLastModificationTime (anHourAgo));

    VrexAudioProcessor processor;

    for (const auto& file : left)
        EXPECT_FALSE (file.exists()) << file.getFullPathName();

    EXPECT_TRUE (underWay.existsAsFile());
    EXPECT_EQ (notOurs.loadFileAsString(), "mine");
}
