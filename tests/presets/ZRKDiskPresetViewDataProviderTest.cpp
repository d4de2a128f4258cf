/*
 * Checks how presets kept as files are listed, saved and marked as favourites, judging by the
 * files on disk, the recorded messages and the queued issues. Building a ProviderServices stands
 * for an instance starting up, so a file written before it is built is what that instance finds.
 * The helpers turn a path below the presets folder into a preset model or a minimal preset file.
 * The save tests run tables of cases against a presets folder emptied for each one, and the
 * listing test loads the lists both before and after the tags are read ahead.
 */
#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "presets/ZRKDiskPresetViewDataProvider.h"
#include "presets/ZRKFavoritesFormat.h"
#include "support/FailingFileWrites.h"
#include "support/PresetFixtures.h"

using namespace vrex::test;

namespace
{
    /** The preset services with the favourite messages recorded as "NAME(name,favourite)" and a disk provider. */
    struct ProviderServices : public PresetServices
    {
        // Runs once the base services and both members exist, so the recorder is listening before
        // a test makes its first change.
        ProviderServices()
        {
            favourites.subscribe ("PRESET_FAVORITE_CHANGED");
        }

        // Keeps the order in which the messages arrived, and a true value prints as 1: favouriting
        // Lead gives "PRESET_FAVORITE_CHANGED(Lead,1)".
        juce::StringArray favouriteMessages() const
        {
            juce::StringArray texts;

            for (const auto& message : favourites.messages)
                texts.add (message.name + "(" + message.value1.toString() + "," + message.value2.toString() + ")");

            return texts;
        }

        // Both members take this object while it is still being built. That works because the
        // PresetServices base is complete by then, and because members are destroyed before their
        // base, so the services outlive them.
        MessageRecorder favourites { this };
        ZRKDiskPresetViewDataProvider provider { this };
    };

    // The file need not exist. The name is the file name without its extension, so "User/Pad
    // é.xml" gives "Pad é", while the pack comes from the argument and not from the path.
    ZRKPresetViewModelPreset presetAt (const char* relativePath, const char* pack = "User")
    {
        const auto file = ZRKPaths::getPresetsFolder().getChildFile (relativePath);
        return { file.getFileNameWithoutExtension().toStdString(), pack, ZRKPresetPackType::user, file };
    }

    // Compares raw bytes because reading the file as text would hide a byte order mark.
    juce::String fileBytes (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return juce::String::toHexString (bytes.getData(), static_cast<int> (bytes.getSize()));
    }

    // The tags go into the attribute as they are, unescaped, so they must not hold quotes, "&" or
    // "<".
    juce::File writePreset (const char* relativePath, const char* tags = "")
    {
        return writeTextFile (ZRKPaths::getPresetsFolder().getChildFile (relativePath),
                              juce::String ("<Vrex><Meta UUID=\"u\" TAGS=\"") + tags + "\"/><App_State/></Vrex>");
    }
}

TEST (ZRKDiskPresetViewDataProvider, FavouritesAreWrittenAsPathsEachFollowedBySemicolonInUtf8WithoutBom)
{
    ProviderServices services;
    const auto p1 = presetAt ("User/Lead.xml");
    const auto p2 = presetAt ("User/Pad é.xml");

    services.provider.setFavorite (p1, true);
    services.provider.setFavorite (p2, true);
    // Favouriting p1 again must not add a second entry, yet the change is announced again: two
    // paths in the file, three messages.
    services.provider.setFavorite (p1, true);

    const auto expected = p1.filePath.getFullPathName() + ";" + p2.filePath.getFullPathName() + ";";
    // The length is counted in UTF-8 bytes, not characters, since é takes more than one byte; the
    // terminating zero is not counted.
    EXPECT_EQ (fileBytes (ZRKPaths::getFavoritesFile()), juce::String::toHexString (expected.toRawUTF8(), static_cast<int> (expected.getNumBytesAsUTF8())));
    EXPECT_TRUE (services.provider.isFavorite (p2));
    EXPECT_EQ (services.favouriteMessages().joinIntoString (" "),
               "PRESET_FAVORITE_CHANGED(Lead,1) PRESET_FAVORITE_CHANGED(Pad é,1) PRESET_FAVORITE_CHANGED(Lead,1)");

    // Every entry equal to the path ignoring case goes.
    services.presets->getFavorites().add (p1.filePath.getFullPathName().toUpperCase());
    // The list now holds p1 twice, once as written and once in capitals, the latter added without
    // going through the provider. Dropping only the exact match would leave the capitals in the
    // file.
    services.provider.setFavorite (p1, false);
    EXPECT_EQ (ZRKPaths::getFavoritesFile().loadFileAsString(), p2.filePath.getFullPathName() + ";");
    EXPECT_FALSE (services.provider.isFavorite (p1));
    EXPECT_TRUE (services.issueTitles().isEmpty());
}

// A list ending in ";" reads back as its paths plus an empty last entry. Written out as it stands,
// that entry would turn "A;" plus B into "A;;B;", so the expected text has exactly one ";" after
// each path.
TEST (ZRKDiskPresetViewDataProvider, AFavouritesFileReadBackDoesNotGrowAnEmptyEntryOnEveryWrite)
{
    const auto p1 = presetAt ("User/A.xml"), p2 = presetAt ("User/B.xml");
    ZRKPaths::getFavoritesFile().replaceWithText (p1.filePath.getFullPathName() + ";");

    ProviderServices services;
    services.provider.setFavorite (p2, true);

    EXPECT_EQ (ZRKPaths::getFavoritesFile().loadFileAsString(), p1.filePath.getFullPathName() + ";" + p2.filePath.getFullPathName() + ";");
}

TEST (ZRKDiskPresetViewDataProvider, TwoInstancesFavouritingInTurnKeepEachOthersChanges)
{
    const auto x = presetAt ("User/X.xml"), y = presetAt ("User/Y; bright.xml"), z = presetAt ("User/Z.xml");

    {
        // Both read the favourites when they start, before either changes them.
        ProviderServices first, second;
        // The file goes from X to X, Y, then X, Y, Z, and ends as Y, Z. An instance that wrote
        // only its own list from memory would lose the other's entries: the second write, for
        // example, would leave Y alone.
        first.provider.setFavorite (x, true);
        second.provider.setFavorite (y, true);
        first.provider.setFavorite (z, true);
        second.provider.setFavorite (x, false);

        EXPECT_TRUE (first.provider.isFavorite (y)) << "an instance learns the others' changes when it writes";
        EXPECT_TRUE (first.issueTitles().isEmpty());
    }

    // Compared after parsing, because the name of y holds the separator and the text alone would
    // not show where its path ends.
    EXPECT_EQ (ZRKFavoritesFormat::fromText (ZRKPaths::getFavoritesFile().loadFileAsString()),
               juce::StringArray (y.filePath.getFullPathName(), z.filePath.getFullPathName()));

    // A third instance, started after the other two are gone, can know the favourites only from
    // the file.
    ProviderServices reloaded;
    EXPECT_FALSE (reloaded.provider.isFavorite (x));
    EXPECT_TRUE (reloaded.provider.isFavorite (y)) << "a name holding the separator reads back whole";
    EXPECT_TRUE (reloaded.provider.isFavorite (z));
}

TEST (ZRKDiskPresetViewDataProvider, AFailedFavouritesWriteLeavesTheOldFileByteIdenticalAndIsReported)
{
    ProviderServices services;
    const auto p1 = presetAt ("User/A.xml");
    services.provider.setFavorite (p1, true);
    const auto before = fileBytes (ZRKPaths::getFavoritesFile());

    const auto result = runWhereNoFileCanGrow ([&]
    {
        services.provider.setFavorite (presetAt ("User/B.xml"), true);
        const auto reported = services.issueTitles().joinIntoString ("|") == "Unable to save favorites";
        // The first message is from A, favourited before the limit applied, so a count of two
        // means that B was announced although its write failed.
        const auto announced = services.favourites.messages.size() == 2;
        // The outcome comes back as a number, with the two failures added up: 3 means that neither
        // check held.
        return (reported ? 0 : 1) + (announced ? 0 : 2);
    });

    EXPECT_TRUE (exitedWithSuccess (result)) << "1: no failure notice, 2: the change was not announced";
    EXPECT_EQ (fileBytes (ZRKPaths::getFavoritesFile()), before);
    // A temporary file left behind under a name starting with "Favorites" would raise this count
    // to 2.
    EXPECT_EQ (ZRKPaths::getProductFolder().getNumberOfChildFiles (juce::File::findFiles, "Favorites*"), 1);
}

TEST (ZRKDiskPresetViewDataProvider, SaveChecksTheNameAndCoercesTagsBeforeWriting)
{
    // A refused save has an issue and a message but no written file; an accepted one has a written
    // file and its stored tags but no issue.
    struct Case
    {
        const char* name;
        std::vector<std::string> tags;
        const char* issue;
        const char* message;
        const char* writtenFile;
        const char* storedTags;
    };

    // ".xml" counts as empty, and the refused characters are named in a fixed order, so "a?<"
    // reports "<?". "My.XML" keeps its ending and gains another. Tags are put in capitals and
    // joined by ";", so Bass and DARK are stored as "BASS;DARK".
    const Case cases[] {
        { "", {}, "Empty preset name", "Enter a name for your preset, and try again.", nullptr, nullptr },
        { ".xml", {}, "Empty preset name", "Enter a name for your preset, and try again.", nullptr, nullptr },
        { "a/b", {}, "Invalid preset name", "Preset names cannot contain \"/\"", nullptr, nullptr },
        { "a?<", {}, "Invalid preset name", "Preset names cannot contain \"<?\"", nullptr, nullptr },
        { "My.XML", {}, nullptr, nullptr, "My.XML.xml", "" },
        { "Lead", { "Bass", "DARK" }, nullptr, nullptr, "Lead.xml", "BASS;DARK" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A file left by the case before would be counted among those written by this one.
        ZRKPaths::getPresetsFolder().deleteRecursively();
        ProviderServices services;

        services.provider.savePreset (c.name, c.tags);

        EXPECT_EQ (services.issueTitles().joinIntoString ("|"), c.issue != nullptr ? c.issue : "");

        if (c.message != nullptr)
        {
            EXPECT_EQ (services.issues.getIssues().front()->getMessage(), c.message);
        }

        const auto written = ZRKPaths::getUserPresetsFolder().findChildFiles (juce::File::findFiles, true);
        // Has to stop the test on a wrong count, since the lines below use the first file and
        // dereference its parsed XML.
        ASSERT_EQ (written.size(), c.writtenFile != nullptr ? 1 : 0);

        if (c.writtenFile != nullptr)
        {
            EXPECT_EQ (written[0].getFileName(), c.writtenFile);
            EXPECT_EQ (juce::parseXML (written[0])->getChildByName ("Meta")->getStringAttribute ("TAGS"), c.storedTags);
            EXPECT_EQ (services.events.joinIntoString (","), "PRESET_SAVED");
        }
    }
}

TEST (ZRKDiskPresetViewDataProvider, AnExistingPresetIsOverwrittenOnlyAfterYes)
{
    struct Case
    {
        const char* name;
        const char* existing;
        int button; // 0 Yes, 1 No
        const char* question;
    };

    // In the last case the existing preset lies in a subfolder and differs from "Lead" only in
    // case. The question then shows the existing spelling, and Yes overwrites that file where it
    // is.
    const Case cases[] {
        { "yes", "User/Lead.xml", 0, "\"Lead\"" },
        { "no", "User/Lead.xml", 1, "\"Lead\"" },
        { "a case variant below the pack is taken over", "User/Sub/lead.xml", 0, "\"lead\"" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ZRKPaths::getPresetsFolder().deleteRecursively();
        const auto existing = writePreset (c.existing, "OLD");
        ProviderServices services;

        services.provider.savePreset ("Lead", { "NEW" });

        ASSERT_EQ (services.issueTitles().joinIntoString ("|"), "Overwrite existing preset");
        const auto question = services.issues.getIssues().front();
        EXPECT_EQ (question->getMessage(), c.question);
        EXPECT_EQ (question->getPrompt(), "Would you like to continue?");
        EXPECT_TRUE (services.events.isEmpty());
        EXPECT_EQ (ZRKPresetTagCache::readPresetTags (existing), juce::StringArray ("OLD"));

        const auto buttons = question->getButtonDescriptions();
        ASSERT_EQ (buttons.size(), 2u);
        EXPECT_EQ (buttons[0].label + "/" + buttons[1].label, "Yes/No");
        // Only pressing the button decides: up to here the old tags are still in the file and no
        // event was sent. The button count was asserted first, which keeps this index in range.
        buttons[static_cast<size_t> (c.button)].action();

        EXPECT_EQ (ZRKPresetTagCache::readPresetTags (existing), juce::StringArray (c.button == 0 ? "NEW" : "OLD"));
        // Subfolders are searched too, so a new "Lead.xml" written beside "Sub/lead.xml" would
        // make this 2.
        EXPECT_EQ (ZRKPaths::getUserPresetsFolder().findChildFiles (juce::File::findFiles, true).size(), 1);
    }
}

TEST (ZRKDiskPresetViewDataProvider, ListsPacksPresetsTagsAndListFilesResolvedByPackFolder)
{
    writePreset ("User/Default.xml", "INIT");
    writePreset ("PackA/Lead.xml", "BASS;DARK");
    writePreset ("PackB/Lead.xml");
    writePreset ("PackB/Sub/Pad.xml");
    // Three lines, yet one member is expected: the second line repeats the first with the pack in
    // another case, and the third names a preset in a subfolder of its pack.
    writeTextFile (ZRKPaths::getPresetsFolder().getChildFile ("Picks.txt"), "PackB/Lead.xml\npackb/Lead.xml\nPackB/Sub/Pad.xml\n");
    // Names a preset that does not exist; the list must still appear, with no members.
    writeTextFile (ZRKPaths::getPresetsFolder().getChildFile ("Gone.txt"), "Nowhere/X.xml\n");
    ProviderServices services;

    auto lists = services.provider.loadPresetLists (false);

    juce::StringArray packs, presets;

    for (const auto& pack : lists.scannedPacks)
        packs.add (juce::String (pack.name) + ":" + juce::String (pack.type));

    // The number in brackets is the tag count. It is 0 even for PackA/Lead, whose file has two
    // tags, because nothing has filled the tag cache yet.
    for (const auto& [preset, tags] : lists.scannedPresets)
        presets.add (juce::String (preset.packName) + "/" + juce::String (preset.name) + "[" + juce::String (static_cast<int> (tags.size())) + "]");

    EXPECT_EQ (packs.joinIntoString (" "), "User:0 PackA:0 PackB:0");
    EXPECT_EQ (presets.joinIntoString (" "), "User/Default[0] PackA/Lead[0] PackB/Lead[0] PackB/Pad[0]");
    EXPECT_FALSE (lists.loadedPreset.has_value());
    ASSERT_EQ (lists.presetLists.size(), 2u);

    for (const auto& [pack, members] : lists.presetLists)
    {
        SCOPED_TRACE (pack.name);
        EXPECT_EQ (pack.type, ZRKPresetPackType::list);

        if (pack.name == "Picks")
        {
            ASSERT_EQ (members.size(), 1u);
            EXPECT_EQ (members.begin()->packName, "PackB");
            EXPECT_EQ (members.begin()->name, "Lead");
        }
        else
        {
            EXPECT_TRUE (members.empty());
        }
    }

    // Both packs hold a preset named Lead, so the loaded one can be told apart only by its pack.
    auto& record = services.record();
    record.name = "Lead";
    record.packName = "PackA";
    record.isSet = true;

    // The tags come from the cache that the tag job reads ahead; the listing never reads them itself.
    lists = services.provider.loadPresetLists (true);
    EXPECT_TRUE (lists.tagsPending);
    // Index 1 is PackA/Lead, by the order checked above.
    EXPECT_TRUE (lists.scannedPresets[1].second.empty());
    EXPECT_FALSE (services.presets->getTagCache().isBuilt());

    ASSERT_TRUE (services.provider.readTagsAhead ([] { return false; }));
    lists = services.provider.loadPresetLists (true);

    EXPECT_FALSE (lists.tagsPending);
    ASSERT_TRUE (lists.loadedPreset.has_value());
    EXPECT_EQ (lists.loadedPreset->packName, "PackA");
    EXPECT_EQ (lists.scannedPresets[1].second, (std::vector<std::string> { "BASS", "DARK" }));
}
