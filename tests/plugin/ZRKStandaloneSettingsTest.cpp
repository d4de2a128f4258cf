/*
 * Runs the standalone settings against real files in throw-away folders: normal round trips,
 * read-only and damaged files, failing writes and leftovers of interrupted saves. Reading happens
 * when a settings object is constructed; changes stay in memory until saveIfNeeded or the object's
 * end writes them. The tests therefore build the file first, then the settings, and often check
 * the result through a second, fresh settings object, which can know only what is on disk. Bytes,
 * inode and mode bits show whether a file that must be kept was really left alone.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "plugin/ZRKStandaloneSettings.h"
#include "support/FailingFileWrites.h"
#include "support/FileModes.h"
#include "support/HostileXml.h"
#include "support/LogFixtures.h"

namespace
{
    const juce::String audioSetupXml = "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"Speakers\" audioDeviceRate=\"48000.0\">"
                                       "<MIDIINPUT name=\"Keys\" identifier=\"hw:1\"/></DEVICESETUP>";

    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    /** The bytes a string holds, UTF-8 or not. */
    juce::MemoryBlock bytesOf (const juce::String& text)
    {
        // The byte count leaves out the terminating null, so the block can be compared directly
        // with what a file holds.
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    /** A settings folder of its own, below a folder that does not exist yet. */
    struct SettingsFolder
    {
        // Gives an unused path and creates nothing there. It has to stay above the next member,
        // whose initial value is built from it.
        juce::TemporaryFile root;
        juce::File file = root.getFile().getChildFile (".config").getChildFile ("Vrex.settings");

        // The temporary file's own clean-up does not remove a folder with contents, so the whole
        // tree is deleted here, while the path is still alive.
        ~SettingsFolder() { root.getFile().deleteRecursively(); }

        /** The file as the framework's own properties file writes it. */
        void writeWithTheFramework (const std::function<void (juce::PropertySet&)>& fill) const
        {
            file.getParentDirectory().createDirectory();
            juce::PropertiesFile::Options options;
            // A negative delay switches the timed saving off, so the explicit save below is the
            // one whose result is checked.
            options.millisecondsBeforeSaving = -1;
            juce::PropertiesFile framework (file, options);
            fill (framework);
            // A failed assertion here returns from this helper only; the calling test carries on.
            ASSERT_TRUE (framework.save());
        }

        juce::MemoryBlock bytes() const { return bytesOf (file); }
        // A file put in place by renaming brings another inode to the path, so an equal number
        // before and after means that the file was not replaced. The result is 0 if the path
        // cannot be examined.
        ino_t inode() const
        {
            struct stat info {};
            return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_ino : 0;
        }
    };

    // Counts lines, not occurrences: a line holding the text twice still adds one. Tests compare
    // the exact count to tell a message logged once from one repeated at each failed save.
    int countLinesWith (const vrex::test::LogFileTail& log, const std::string& text)
    {
        int count = 0;

        for (const auto& line : log.lines())
            count += line.find (text) != std::string::npos ? 1 : 0;

        return count;
    }
}

TEST (ZRKStandaloneSettings, ReadsAndWritesTheFrameworksPropertiesFormat)
{
    SettingsFolder folder;
    // 5,000 repeats of four characters make a value of 20,000 characters, long enough to show that
    // nothing is cut off on the way.
    const auto state = juce::String::repeatedString ("QUJD", 5000);
    folder.writeWithTheFramework ([&] (juce::PropertySet& p)
    {
        std::unique_ptr<juce::XmlElement> setup (juce::parseXML (audioSetupXml));
        p.setValue ("audioSetup", setup.get());
        p.setValue ("filterState", state);
        p.setValue ("windowX", 409);
        // The angle brackets have to be escaped in the file and turned back on reading, so this
        // value checks both directions.
        p.setValue ("lastStateFile", "/home/a/<odd> name.state");
    });

    {
        ZRKStandaloneSettings settings (folder.file);
        EXPECT_EQ (settings.getValue ("filterState"), state);
        EXPECT_EQ (settings.getIntValue ("windowX"), 409);
        EXPECT_EQ (settings.getValue ("lastStateFile"), "/home/a/<odd> name.state");
        const auto setup = settings.getXmlValue ("audioSetup");
        ASSERT_NE (setup, nullptr);
        // With false the order of the attributes counts too, so the element has to come back
        // exactly as it went in.
        EXPECT_TRUE (setup->isEquivalentTo (juce::parseXML (audioSetupXml).get(), false));

        // Changing one value makes the whole file be written again; the values not touched here
        // are checked afterwards to have survived that.
        settings.setValue ("windowX", 12);
        EXPECT_TRUE (settings.hasUnsavedChanges());
        EXPECT_TRUE (settings.saveIfNeeded().wasOk());
        EXPECT_FALSE (settings.hasUnsavedChanges());
    }

    // The framework reads back what was written: an earlier version of the application keeps working.
    juce::PropertiesFile framework (folder.file, {});
    EXPECT_EQ (framework.getIntValue ("windowX"), 12);
    EXPECT_EQ (framework.getValue ("filterState"), state);
    EXPECT_EQ (framework.getValue ("lastStateFile"), "/home/a/<odd> name.state");
    EXPECT_TRUE (framework.getXmlValue ("audioSetup")->isEquivalentTo (juce::parseXML (audioSetupXml).get(), false));
}

TEST (ZRKStandaloneSettings, AMissingFolderIsMadeForItsOwnerOnlyAndChangesAreWrittenWhenTheSettingsEnd)
{
    // The masks are octal and run from one that removes no permission to one that leaves nothing
    // to group and others. Under 000 a folder created with mode 0777 would keep 0777, so the
    // result cannot depend on the user's mask alone.
    for (const auto umask : { 000, 002, 022, 077 })
    {
        SCOPED_TRACE (umask);
        SettingsFolder folder;
        const vrex::test::ScopedUmask scopedUmask (static_cast<mode_t> (umask));

        {
            // Nothing asks for a save here; the value reaches the disk when the object goes out of
            // scope.
            ZRKStandaloneSettings settings (folder.file);
            settings.setValue ("windowY", 151);
        }

        EXPECT_EQ (ZRKStandaloneSettings (folder.file).getIntValue ("windowY"), 151);
        // 022 picks the write bits of group and others. A mode of 0755 gives 0 and passes, whereas
        // 0775 gives 020 and fails.
        EXPECT_EQ (vrex::test::modeOf (folder.file.getParentDirectory()) & 022, 0);
        EXPECT_EQ (vrex::test::modeOf (folder.file) & 022, 0);
    }
}

TEST (ZRKStandaloneSettings, AFileTheUserMadeReadOnlyIsKeptAndTheChangeWaitsInMemory)
{
    SettingsFolder folder;
    folder.writeWithTheFramework ([] (juce::PropertySet& p) { p.setValue ("windowX", 1); });
    ASSERT_TRUE (folder.file.setReadOnly (true));
    const auto before = folder.bytes();
    const auto inode = folder.inode();
    const vrex::test::LogFileTail log;

    {
        ZRKStandaloneSettings settings (folder.file);
        settings.setValue ("windowX", 2);
        const auto first = settings.saveIfNeeded();
        EXPECT_TRUE (first.failed());
        EXPECT_TRUE (first.getErrorMessage().contains ("read-only")) << first.getErrorMessage();
        // A second change and a second failed save, followed by the object's end with the change
        // still unsaved, must not add another line to the log.
        settings.setValue ("windowX", 3);
        EXPECT_TRUE (settings.saveIfNeeded().failed());
        EXPECT_EQ (settings.getIntValue ("windowX"), 3) << "the change is kept in memory";
        EXPECT_TRUE (settings.hasUnsavedChanges());
    }

    EXPECT_EQ (folder.bytes(), before);
    EXPECT_EQ (folder.inode(), inode) << "the file was not replaced";
    // Making the file read-only takes away its write bits, so 0644 becomes 0444. The exact value
    // presumes a umask that leaves reading to everyone, such as 022.
    EXPECT_EQ (vrex::test::modeOf (folder.file), 0444);
    EXPECT_EQ (countLinesWith (log, "Standalone settings not saved"), 1) << "the reason is logged once";

    // Once the user allows it again, the change kept in memory is written.
    ZRKStandaloneSettings settings (folder.file);
    // The value is set while the file is still read-only, and the same object then saves it. A
    // refusal therefore must not depend on what was found when the settings were read.
    settings.setValue ("windowX", 4);
    ASSERT_TRUE (folder.file.setReadOnly (false));
    EXPECT_TRUE (settings.saveIfNeeded().wasOk());
    EXPECT_EQ (ZRKStandaloneSettings (folder.file).getIntValue ("windowX"), 4);
}

TEST (ZRKStandaloneSettings, AWriteThatFailsLeavesTheOldFileWholeAndNoTemporary)
{
    SettingsFolder folder;
    folder.writeWithTheFramework ([] (juce::PropertySet& p) { p.setValue ("filterState", juce::String::repeatedString ("QUJD", 2000)); });
    const auto before = folder.bytes();

    // The outcome comes back as an exit status, so the lambda reports by its return value: 0,
    // which counts as success below, means that the save failed as it should.
    const auto status = vrex::test::runWhereNoFileCanGrow ([&]
    {
        ZRKStandaloneSettings settings (folder.file);
        settings.setValue ("filterState", juce::String::repeatedString ("RUZH", 3000));
        const auto saved = settings.saveIfNeeded();
        return saved.failed() ? 0 : 1;
    });

    EXPECT_TRUE (vrex::test::exitedWithSuccess (status)) << "the failed write is reported";
    EXPECT_EQ (folder.bytes(), before);
    EXPECT_EQ (folder.file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1)
        << "no temporary is left beside the file";
}

TEST (ZRKStandaloneSettings, AHostileFileIsRefusedBeforeItIsParsedAndKeptAsTheBackup)
{
    auto cases = vrex::test::HostileXml::allFor ("PROPERTIES", static_cast<int> (ZRKStandaloneSettings::fileLimits.maxBytes));
    // This text is well-formed and small; only the name of its root element rules it out.
    cases.push_back ({ "another document element", "<SETTINGS><VALUE name=\"windowX\" val=\"1\"/></SETTINGS>" });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SettingsFolder folder;
        folder.file.getParentDirectory().createDirectory();
        ASSERT_TRUE (folder.file.replaceWithText (c.text));

        ZRKStandaloneSettings settings (folder.file);
        // The constructor has already read and refused the file by now, which leaves the settings
        // empty but usable.
        EXPECT_TRUE (settings.getAllProperties().getAllKeys().isEmpty());
        EXPECT_TRUE (folder.bytes() == bytesOf (c.text)) << "nothing is written before the user changes something";

        // A file too large to be read whole is not copied either.
        const auto readWhole = folder.file.getSize() <= ZRKStandaloneSettings::fileLimits.maxBytes;
        EXPECT_TRUE (readWhole ? bytesOf (settings.getBackupFile()) == bytesOf (c.text) : ! settings.getBackupFile().exists());
    }
}

TEST (ZRKStandaloneSettings, AValueHoldingHostileXmlIsDroppedAndTheOthersKept)
{
    // Written by hand: the framework would parse the value as it writes it.
    juce::XmlElement document ("PROPERTIES");
    auto* setup = document.createNewChildElement ("VALUE");
    setup->setAttribute ("name", "audioSetup");
    // As an attribute the nested text is escaped, so the outer document stays shallow and valid.
    // The 100 levels appear only when the value itself is parsed.
    setup->setAttribute ("val", vrex::test::HostileXml::nested ("DEVICESETUP", 100));
    auto* place = document.createNewChildElement ("VALUE");
    place->setAttribute ("name", "windowX");
    place->setAttribute ("val", 7);

    SettingsFolder folder;
    folder.file.getParentDirectory().createDirectory();
    ASSERT_TRUE (folder.file.replaceWithText (document.toString()));

    ZRKStandaloneSettings settings (folder.file);
    // The key is gone as soon as the file has been read, not merely unreadable as XML, so a later
    // save has no such value to write back.
    EXPECT_FALSE (settings.containsKey ("audioSetup"));
    EXPECT_EQ (settings.getXmlValue ("audioSetup"), nullptr);
    EXPECT_EQ (settings.getIntValue ("windowX"), 7);
}

TEST (ZRKStandaloneSettings, SomethingOtherThanARegularFileIsLeftAlone)
{
    // The folder is declared before the settings and so outlives them: the change still pending at
    // the end is dealt with before the folder is deleted.
    SettingsFolder folder;
    folder.file.getParentDirectory().createDirectory();
    ASSERT_EQ (::mkfifo (folder.file.getFullPathName().toRawUTF8(), 0600), 0);

    // Opening a pipe for reading normally waits for a writer. Since there is none, settings that
    // simply opened the path would hang here instead of failing.
    ZRKStandaloneSettings settings (folder.file);
    EXPECT_TRUE (settings.getAllProperties().getAllKeys().isEmpty());
    settings.setValue ("windowX", 5);
    EXPECT_TRUE (settings.saveIfNeeded().failed()) << "a pipe is not replaced";

    struct stat info {};
    // lstat looks at the path itself and would not follow a link, so the check proves that the
    // pipe is still in its place.
    ASSERT_EQ (::lstat (folder.file.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
}

TEST (ZRKStandaloneSettings, ADamagedFileThatCannotBeBackedUpIsKeptAsItIsAndTheReasonLogged)
{
    // 9 * 1024 * 1024 / 4 repeats of four characters give 9,437,184 characters, which is above the
    // bound of 8,388,608 bytes even without the surrounding markup.
    const auto oversized = "<PROPERTIES><VALUE name=\"filterState\" val=\"" + juce::String::repeatedString ("QUJD", 9 * 1024 * 1024 / 4) + "\"/></PROPERTIES>";

    // Both files are unusable as settings, but the backup fails for different reasons: in the
    // first case its target may not be overwritten, in the second the source is too large to be
    // copied.
    const struct
    {
        const char* name;
        juce::String text;
        bool readOnlyBackup;
        const char* reason; // %backup: the backup's path
    } cases[] {
        { "a backup the user made read-only", "<PROPERTIES><VALUE", true, "the file %backup is read-only; it is left as it is" },
        { "a file over the size bound", oversized, false, "it is larger than 8388608 bytes" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SettingsFolder folder;
        folder.file.getParentDirectory().createDirectory();
        ASSERT_TRUE (folder.file.replaceWithText (c.text));
        // Taken before the settings exist, so that a replacement during reading would be noticed
        // as well as one during saving.
        const auto inode = folder.inode();
        const auto backup = folder.file.getSiblingFile ("Vrex.settings.backup");

        if (c.readOnlyBackup)
        {
            ASSERT_TRUE (backup.replaceWithText ("an older backup"));
            ASSERT_TRUE (backup.setReadOnly (true));
        }

        const vrex::test::LogFileTail log;
        ZRKStandaloneSettings settings (folder.file);
        ASSERT_EQ (settings.getBackupFile(), backup);
        settings.setValue ("windowX", 2);
        const auto saved = settings.saveIfNeeded();
        // The message is compared whole, with both paths filled in, because it is what tells the
        // user which file to move and why.
        const auto expected = "the damaged settings file " + folder.file.getFullPathName() + " is kept as it is, as it could not be backed up: "
                            + juce::String (c.reason).replace ("%backup", backup.getFullPathName());
        EXPECT_EQ (saved.getErrorMessage(), expected);
        EXPECT_TRUE (settings.saveIfNeeded().failed());
        EXPECT_EQ (settings.getIntValue ("windowX"), 2) << "the change is kept in memory";

        EXPECT_EQ (folder.inode(), inode) << "the file was not replaced";
        EXPECT_TRUE (folder.bytes() == bytesOf (c.text));
        // The dash stands for a missing backup, so one comparison covers both cases: the older
        // backup is unchanged, or none has been made.
        EXPECT_EQ (backup.exists() ? backup.loadFileAsString() : "-", c.readOnlyBackup ? "an older backup" : "-");
        // Two saves have failed by now with the same reason, yet it may appear in the log only
        // once.
        EXPECT_EQ (countLinesWith (log, "Standalone settings not saved, the change is kept for the next save: " + expected.toStdString()), 1);

        // Once the user has taken the damaged file away, the settings are written again.
        ASSERT_TRUE (folder.file.deleteFile());
        // The same object is used on purpose: the refusal has to end when the damaged file is
        // gone, without the application being started again.
        settings.setValue ("windowX", 3);
        EXPECT_TRUE (settings.saveIfNeeded().wasOk());
        EXPECT_EQ (ZRKStandaloneSettings (folder.file).getIntValue ("windowX"), 3);
    }
}

TEST (ZRKStandaloneSettings, TheTemporaryAnInterruptedSaveLeftBesideTheFileIsRemovedWhenTheSettingsAreRead)
{
    SettingsFolder folder;
    folder.writeWithTheFramework ([] (juce::PropertySet& p) { p.setValue ("windowX", 1); });
    // The three files below differ in age and name. The first is an hour old and has eight
    // hexadecimal digits in its name, the second has such a name but is new, and the third is old
    // but its "cache" does not fit the pattern. Only the first may be removed.
    const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    const auto left = folder.file.getSiblingFile (".vrex-0a9b8c7d.tmp");
    const auto underWay = folder.file.getSiblingFile (".vrex-1a2b3c4d.tmp");
    const auto anotherPrograms = folder.file.getSiblingFile (".vrex-cache.tmp");
    ASSERT_TRUE (left.replaceWithText ("<PROPERTIES") && left.setLastModificationTime (anHourAgo));
    ASSERT_TRUE (underWay.replaceWithText ("<PROPERTIES"));
    ASSERT_TRUE (anotherPrograms.replaceWithText ("theirs") && anotherPrograms.setLastModificationTime (anHourAgo));

    // Constructing the settings is all it takes to clear the leftover; no value is changed and no
    // save is asked for.
    const ZRKStandaloneSettings settings (folder.file);

    EXPECT_FALSE (left.exists());
    EXPECT_TRUE (underWay.existsAsFile()) << "a save of another copy of the application may be under way";
    EXPECT_EQ (anotherPrograms.loadFileAsString(), "theirs");
    EXPECT_EQ (settings.getIntValue ("windowX"), 1);
}
