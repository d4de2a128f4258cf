/*
 * Checks how the preset manager loads the favourites file, which record it reports at the start,
 * and how a failed save reaches the user. The loading test puts the file in place before it
 * constructs a manager, and uses a new manager for each case. The saving test instead makes an
 * existing file read-only, asks for a change and waits for an issue to appear.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetManager.h"
#include "services/ZRKIssueBase.h"
#include "support/FakeProcessorInterface.h"
#include "support/MessagePump.h"
#include "support/PresetFixtures.h"

TEST (ZRKPresetManager, ReadsTheFavouritesOnceAndStartsWithTheDefaultRecord)
{
    const auto a = ZRKPaths::getPresetsFolder().getChildFile ("Pack/A.xml").getFullPathName();
    const auto b = ZRKPaths::getPresetsFolder().getChildFile ("User/B b.xml").getFullPathName();
    // Splitting at every ";" would break this single path into pieces ending in "User/Lead", "
    // bright" and ".xml".
    const auto separatorInName = ZRKPaths::getPresetsFolder().getChildFile ("User/Lead; bright;.xml").getFullPathName();

    // A folder whose name ends in the separator is told apart by what is on disk.
    const auto separatorInFolder = ZRKPaths::getPresetsFolder().getChildFile ("Pack;/C.xml");
    // Without the folder on disk, "Pack;/C.xml" could equally be read as a path ending in "Pack"
    // followed by the absolute path "/C.xml".
    ASSERT_TRUE (separatorInFolder.getParentDirectory().createDirectory());
    ASSERT_TRUE (separatorInFolder.replaceWithText ("<Vrex/>"));
    const auto inSeparatorFolder = separatorInFolder.getFullPathName();

    struct FavouritesCase
    {
        const char* name;
        juce::String text;
        juce::StringArray expected;
    };

    // A final ";" yields an empty last entry, so "a;b;" gives three entries, while "a" alone gives
    // one.
    const FavouritesCase cases[] {
        { "missing file", {}, {} },
        { "every path followed by \";\"", a + ";" + b + ";", juce::StringArray (a, b, "") },
        { "no final \";\"", a, juce::StringArray (a) },
        { "names holding \";\"", a + ";" + separatorInName + ";" + inSeparatorFolder + ";", juce::StringArray (a, separatorInName, inSeparatorFolder, "") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Keeps the previous case's text from carrying over, and leaves the missing-file case
        // without a file.
        ZRKPaths::getFavoritesFile().deleteFile();

        if (c.text.isNotEmpty())
            ZRKPaths::getFavoritesFile().replaceWithText (c.text);

        vrex::test::FakeProcessorInterface owner;
        ZRKPresetManager manager (&owner);
        EXPECT_EQ (manager.getFavorites(), c.expected);

        const auto& record = manager.getCurrentPresetInfo();
        EXPECT_EQ (record.name, "Default");
        EXPECT_EQ (record.uuid, "NA");
        EXPECT_EQ (record.filePath, "");
        EXPECT_EQ (record.version, "2.5.1");
        EXPECT_FALSE (record.isSet);
    }
}

TEST (ZRKPresetManager, AFavouriteThatCannotBeSavedTellsTheUserWhy)
{
    vrex::test::PresetServices services;
    const auto file = ZRKPaths::getFavoritesFile();
    ASSERT_TRUE (file.replaceWithText (""));
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0444), 0);

    EXPECT_FALSE (services.presets->changeFavorite (ZRKPaths::getUserPresetsFolder().getChildFile ("A.xml").getFullPathName(), true));
    // The issue arrives through the message loop, so it has to be pumped; front() below needs a
    // non-empty list.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! services.issues.getIssues().empty(); }));

    const auto issue = services.issues.getIssues().front();
    EXPECT_EQ (issue->getTitle(), "Unable to save favorites");
    EXPECT_TRUE (issue->getMessage().contains ("the file " + file.getFullPathName() + " is read-only")) << issue->getMessage();
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0644), 0);
}
