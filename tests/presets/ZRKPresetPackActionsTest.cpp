/*
 * Checks how preset packs are found, either by scanning the folders under the Presets folder or by
 * reading a text file that lists presets. Each test lays out real folders and files, calls the
 * pack actions owned by the preset manager, and compares the returned records. Scanning takes a
 * pack's type from its metadata.json, while a list file always yields the list type here. Problems
 * show up in the log for metadata and in the result's message for list files.
 */
#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "support/LogFixtures.h"
#include "support/PresetFixtures.h"

using namespace vrex::test;

namespace
{
    // An existing folder is left as it is, so the tests also call this to get the path of a folder
    // they made earlier.
    juce::File packFolder (const juce::String& name)
    {
        const auto folder = ZRKPaths::getPresetsFolder().getChildFile (name);
        folder.createDirectory();
        return folder;
    }

    juce::StringArray namesOf (const juce::Array<ZRKPresetPackRecord>& packs)
    {
        juce::StringArray names;

        for (const auto& pack : packs)
            names.add (pack.name);

        return names;
    }
}

TEST (ZRKPresetPackActions, ScansUserFirstThenThePacksInNaturalOrder)
{
    PresetServices services;
    auto& packs = services.presets->getPackActions();

    for (const auto* name : { "B", "User", "A 10", "A 2", "Vol. 2" })
        packFolder (name);

    writeTextFile (packFolder ("A 2").getChildFile ("Deep/Lead.xml"), "<Vrex/>");
    writeTextFile (packFolder ("A 2").getChildFile ("Bass.xml"), "<Vrex/>");
    writeTextFile (packFolder ("A 2").getChildFile ("notes.txt"), "");

    const auto scanned = packs.scanPresetPacks();
    // Natural order compares runs of digits as numbers, so "A 2" comes before "A 10", which plain
    // text order would reverse. The pack name stops at the dot, turning "Vol. 2" into "Vol".
    EXPECT_EQ (namesOf (scanned), juce::StringArray ({ "User", "A 2", "A 10", "B", "Vol" }));
    EXPECT_EQ (scanned[1].folderPath, packFolder ("A 2").getFullPathName());
    // Presets in subfolders belong to the pack too, and notes.txt is left out because it isn't an
    // .xml file.
    EXPECT_EQ (scanned[1].presetFiles, juce::StringArray (packFolder ("A 2").getChildFile ("Bass.xml").getFullPathName(),
                                                          packFolder ("A 2").getChildFile ("Deep/Lead.xml").getFullPathName()));

    // Only "User" exactly goes first.
    packFolder ("User").deleteRecursively();
    // "User" has to be gone by now, since a file system that ignores case would take both names
    // for the same folder.
    packFolder ("user");
    EXPECT_EQ (namesOf (packs.scanPresetPacks()), juce::StringArray ({ "A 2", "A 10", "B", "user", "Vol" }));
}

TEST (ZRKPresetPackActions, ReadsThePackTypeFromItsMetadata)
{
    struct TypeCase
    {
        const char* metadata; // null: no file
        int type;
        const char* logLine;
    };

    // Type names match by exact case, so "Artist" falls back to the user type with a warning.
    // Wrongly shaped or empty metadata falls back too, with an error. A null logLine means the log
    // isn't checked.
    const TypeCase cases[] {
        { R"({"type":"artist","name":"x"})", ZRKPresetPackType::artist, nullptr },
        { R"({"type":"expansion"})", ZRKPresetPackType::expansion, nullptr },
        { R"({"type":"list"})", ZRKPresetPackType::list, nullptr },
        { R"({"type":"Artist"})", ZRKPresetPackType::user, "[WARN ] Got unexpected pack type name: Artist" },
        { R"({"type":3})", ZRKPresetPackType::user, "[ERROR] Pack metadata json structure error" },
        { R"(["factory"])", ZRKPresetPackType::user, "[ERROR] Pack metadata json structure error" },
        { "", ZRKPresetPackType::user, "[ERROR] Pack metadata json parse failure" },
        { nullptr, ZRKPresetPackType::user, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.metadata != nullptr ? c.metadata : "no metadata.json");
        PresetServices services;
        const auto folder = packFolder ("Pack");

        if (c.metadata != nullptr)
            writeTextFile (folder.getChildFile ("metadata.json"), c.metadata);

        // Has to exist before the scan, whose log lines are looked up in it afterwards.
        const LogFileTail log;
        const auto scanned = services.presets->getPackActions().scanPresetPacks();
        ASSERT_EQ (scanned.size(), 1);
        EXPECT_EQ (scanned[0].type, c.type);

        if (c.logLine != nullptr)
        {
            EXPECT_NE (log.text().find (c.logLine), std::string::npos) << log.text();
        }

        // Otherwise this case's metadata.json would still be there for the last case, which needs
        // a pack without one.
        folder.deleteRecursively();
    }
}

TEST (ZRKPresetPackActions, AListFileNamesPresetsOfOtherPacks)
{
    PresetServices services;
    auto& packs = services.presets->getPackActions();
    const auto a = writeTextFile (packFolder ("Pack").getChildFile ("A.xml"), "<Vrex/>");
    const auto b = writeTextFile (packFolder ("Pack").getChildFile ("B.xml"), "<Vrex/>");
    // Exists on disk, so "../Outside.xml" is refused for where it lies and not for being absent.
    writeTextFile (ZRKPaths::getProductFolder().getChildFile ("Outside.xml"), "<Vrex/>");

    // Mixes all three line endings with a blank line, a leading slash and a backslash; A.xml and
    // B.xml must still be found.
    const auto listFile = writeTextFile (ZRKPaths::getPresetsFolder().getChildFile ("Picks.txt"),
                                         "/Pack/A.xml\r\n\nPack\\B.xml\rPack/Missing.xml\n../Outside.xml\n");
    // Entries that can't be resolved don't fail the read: ok stays true and the message lists them
    // as written.
    const auto result = packs.readPresetListFile (listFile.getFullPathName());

    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.pack.name, "Picks");
    EXPECT_EQ (result.pack.folderPath, listFile.getFullPathName());
    EXPECT_EQ (result.pack.type, ZRKPresetPackType::list);
    EXPECT_EQ (result.pack.presetFiles, juce::StringArray (a.getFullPathName(), b.getFullPathName()));

    // A file outside the Presets folder is never taken, however the entry climbs there.
    EXPECT_EQ (result.message, "Could not find presets matching with the following paths:\nPack/Missing.xml\n../Outside.xml\n");

    // The spaces around the path are trimmed, as the message below shows by naming the path
    // without them.
    const auto missing = packs.readPresetListFile ("  " + listFile.getSiblingFile ("Gone.txt").getFullPathName() + " ");
    EXPECT_FALSE (missing.ok);
    EXPECT_EQ (missing.message, "Preset list file " + listFile.getSiblingFile ("Gone.txt").getFullPathName() + " could not be parsed.");
    EXPECT_EQ (packs.readPresetListFile ("").message, "Preset list file could not be parsed.");
    // A folder exists at this path, but it can't be read as a list file.
    EXPECT_FALSE (packs.readPresetListFile (packFolder ("Pack").getFullPathName()).ok);
}
