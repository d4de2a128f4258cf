/*
 * Creates real support packages in the product's Support folder and inspects what is left there:
 * the archive's name, entries and permissions, the notice to the user and what the desktop was
 * asked to reveal. A processor supplies the log, settings, preset and issue manager, and a
 * recording desktop is set up before create() so that it catches the reveal. Some tests put an
 * obstacle in the way first, such as a pipe, a read-only folder or files that cannot grow.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "plugin/VrexAudioProcessor.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "services/ZRKIssueBase.h"
#include "support/FailingFileWrites.h"
#include "support/IssueFixtures.h"
#include "support/PipeWriterRelease.h"
#include "ui/shell/ZRKSupportPackage.h"

namespace
{
    juce::File supportFolder() { return ZRKPaths::getProductFolder().getChildFile ("Support"); }

    juce::StringArray entryNames (const juce::File& archive)
    {
        juce::ZipFile zip (archive);
        juce::StringArray names;

        for (int i = 0; i < zip.getNumEntries(); ++i)
            names.add (zip.getEntry (i)->filename);

        // The sort heeds case, so capitals come before small letters and global.settings ends up
        // last in the expected list.
        names.sort (false);
        return names;
    }

    mode_t modeOf (const juce::File& entry)
    {
        // Zeroed first, so that a failed stat gives mode 0, which matches none of the expected
        // modes.
        struct stat info {};
        ::stat (entry.getFullPathName().toRawUTF8(), &info);
        // The mask drops the file type and leaves the nine permission bits, such as 0600 for read
        // and write by the owner alone.
        return info.st_mode & 0777;
    }
}

TEST (ZRKSupportPackage, TheArchiveHoldsExactlyTheLogTheSettingsAndThePresetAndOnlyItsOwnerMayReadIt)
{
    VrexAudioProcessor processor;
    vrex::test::RecordingDesktop desktop;
    processor.getGlobalInfo()->setProperty ("TOOLTIP_STATE", true);
    // The settings are saved and a log line is written so that both files exist to be packed.
    processor.getGlobalInfo()->saveToFile();
    ZRKLogger::writeUnfiltered ("a line for the package", 3);
    // The colon and the slash are not legal in an entry name, so the preset must come out as Bass
    // WideLow.xml.
    processor.getPresetManager()->getCurrentPresetInfo().name = "Bass: Wide/Low";

    const auto archive = ZRKSupportPackage (&processor).create();

    ASSERT_TRUE (archive.existsAsFile());
    const auto expectedName = "Vrex_" + juce::String (JucePlugin_VersionString) + "r";
    EXPECT_TRUE (archive.getFileName().startsWith (expectedName)) << archive.getFileName();
    EXPECT_TRUE (archive.getFileName().contains (juce::Time::getCurrentTime().formatted ("_%Y-%m-%d_")));
    EXPECT_TRUE (archive.getFileName().endsWith ("_" + processor.getLogger()->getInstanceTag() + ".zip"));
    EXPECT_EQ (archive.getParentDirectory(), supportFolder());

    EXPECT_EQ (entryNames (archive), juce::StringArray ({ "Bass WideLow.xml", "Vrex.log", "global.settings" }));
    EXPECT_EQ (modeOf (archive), 0600u) << "the archive carries the machine identifier";

    const auto children = supportFolder().findChildFiles (juce::File::findFilesAndDirectories, false);
    ASSERT_EQ (children.size(), 1) << "no package folder is left";
    EXPECT_EQ (desktop.revealed, juce::StringArray (archive.getFullPathName()));

    const auto notice = processor.getIssueManager()->getSelectedIssue();
    ASSERT_NE (notice, nullptr);
    EXPECT_EQ (notice->getTitle(), "Support info collected");
    EXPECT_EQ (notice->getMessage(), "A .zip file has been saved and opened for you.");
    EXPECT_EQ (notice->getPrompt(), "Please share it with support.");
    const auto buttons = notice->getButtonDescriptions();
    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0].label, "Contact support");
    EXPECT_EQ (buttons[1].label, "Done");
    // Running the action by hand takes the place of a click on the button; the address it opens
    // lands in the recording desktop.
    buttons[0].action();
    ASSERT_EQ (desktop.opened.size(), 1);
    EXPECT_TRUE (desktop.opened[0].endsWith ("/support"));

    // Version, date and instance tag are the same as before, so the name is too, and the folder
    // still holds one entry.
    const auto again = ZRKSupportPackage (&processor).create();
    EXPECT_EQ (again, archive) << "a second package of the day replaces the first";
    EXPECT_EQ (supportFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
}

TEST (ZRKSupportPackage, ASettingsFileThatIsNoRegularFileIsLeftOutWithoutWaitingOnIt)
{
    const auto settings = ZRKPaths::getProductFile ("global.settings");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    // Opening a pipe for reading normally blocks until somebody opens it for writing, so a package
    // that simply read the settings would hang here.
    ASSERT_EQ (::mkfifo (settings.getFullPathName().toRawUTF8(), 0600), 0);
    VrexAudioProcessor processor;
    vrex::test::RecordingDesktop desktop;
    juce::File archive;

    EXPECT_TRUE (vrex::test::endsWithoutAWriterOnThePipe (settings, [&] { archive = ZRKSupportPackage (&processor).create(); }));
    ASSERT_TRUE (archive.existsAsFile());
    const auto names = entryNames (archive);
    EXPECT_FALSE (names.contains ("global.settings"));
    EXPECT_TRUE (names.contains ("Vrex.log"));
    // The pipe is removed so that no later test meets it at the settings path.
    ASSERT_TRUE (settings.deleteFile());
}

TEST (ZRKSupportPackage, PresetEntryNamesAreMadeLegalAndGetXmlOnlyWhenTheyLackIt)
{
    struct Case
    {
        const char* presetName;
        const char* entryName;
    };

    // The ending is compared with case: Pad.xml is kept, while Pad.XML gets a second ending.
    for (const auto& c : { Case { "Lead: One/Two", "Lead OneTwo.xml" },
                           Case { "Pad.xml", "Pad.xml" },
                           Case { "Pad.XML", "Pad.XML.xml" },
                           Case { "Keys", "Keys.xml" } })
        EXPECT_EQ (ZRKSupportPackage::getPresetFileName (c.presetName), c.entryName) << c.presetName;
}

TEST (ZRKSupportPackage, AnUnwritableSupportFolderGivesTheDiskNoticeAndWritesNothing)
{
    VrexAudioProcessor processor;
    vrex::test::RecordingDesktop desktop;
    const vrex::test::ReadOnlyFolder locked (supportFolder());

    EXPECT_EQ (ZRKSupportPackage (&processor).create(), juce::File());

    EXPECT_TRUE (supportFolder().findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
    const auto notice = processor.getIssueManager()->getSelectedIssue();
    ASSERT_NE (notice, nullptr);
    EXPECT_TRUE (notice->getTitle().startsWith ("Incorrect")) << notice->getTitle();
    EXPECT_TRUE (desktop.revealed.isEmpty());
}

TEST (ZRKSupportPackage, AFailedArchiveWriteIsReportedAndLeavesNoPartialZip)
{
    const auto result = vrex::test::runWhereNoFileCanGrow ([]
    {
        VrexAudioProcessor processor;
        vrex::test::RecordingDesktop desktop;
        const auto archive = ZRKSupportPackage (&processor).create();
        const auto notice = processor.getIssueManager()->getSelectedIssue();

        const auto zips = supportFolder().findChildFiles (juce::File::findFiles, true, "*.zip");
        // Dotted names are searched as well, so a partial archive under a hidden name counts as
        // left over.
        const auto hidden = supportFolder().findChildFiles (juce::File::findFiles, true, ".*");
        const auto folders = supportFolder().findChildFiles (juce::File::findDirectories, false);
        const bool reported = notice != nullptr && notice->getTitle() == "Support info not collected";
        const bool ownerOnly = folders.size() == 1 && modeOf (folders[0]) == 0700u;
        // Each failed check sets its own bit, so the status tells them apart: 6 means a leftover
        // zip and no report.
        return (archive == juce::File() ? 0 : 1) | (zips.isEmpty() && hidden.isEmpty() ? 0 : 2)
             | (reported ? 0 : 4) | (desktop.revealed.isEmpty() ? 0 : 8) | (ownerOnly ? 0 : 16);
    });

    EXPECT_TRUE (vrex::test::exitedWithSuccess (result)) << "1 archive returned, 2 zip left, 4 not reported, 8 revealed, 16 package folder not kept for the owner only";
}
