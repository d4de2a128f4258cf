/*
 * Checks where the support files live, what gets created on the way to them, and which files may
 * be written, using real files and folders on disk. Most tests are tables: a local Case struct
 * holds input and expected answer, and the loop names the running case through SCOPED_TRACE. Where
 * the answer depends on permissions, one test installs a fake behind a process-wide pointer and
 * another sets real modes with chmod. Refusals are checked twice in the fake's test, by return
 * value and by the exact lines logged.
 */
#include <sys/stat.h>

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "core/ZRKFileAccess.h"
#include "core/ZRKPaths.h"
#include "support/FileModes.h"
#include "support/LogFixtures.h"

namespace
{
    /** Permission answers chosen by the test, per path. */
    struct FakeFileAccess : public ZRKFileAccess
    {
        // A path absent from the set is allowed, so a fresh fake grants everything. The match is
        // on the full path: denying a folder leaves the files inside it allowed.
        bool canRead (const juce::File& entry) override { return ! unreadable.count (entry.getFullPathName()); }
        bool canWrite (const juce::File& entry) override { return ! unwritable.count (entry.getFullPathName()); }

        std::set<juce::String> unreadable, unwritable;
    };

    // Holds the override for one scope, so it is cleared even when an ASSERT leaves the test
    // early. The access object is kept by address and must outlive this one. Scopes do not nest:
    // the inner destructor clears the override for the outer one too.
    struct ScopedFileAccess
    {
        explicit ScopedFileAccess (ZRKFileAccess& access) { ZRKPaths::setFileAccessForTesting (&access); }
        ~ScopedFileAccess() { ZRKPaths::setFileAccessForTesting (nullptr); }
    };

    // ASSERT_TRUE returns from this helper alone. A failed creation marks the test as failed, but
    // the calling test carries on.
    void touch (const juce::File& file)
    {
        ASSERT_TRUE (file.create());
    }

    // Keeps the order of the paths, so comparing the result with a list also checks the sorting.
    juce::StringArray fileNames (const juce::StringArray& paths)
    {
        juce::StringArray names;

        for (const auto& path : paths)
            names.add (juce::File (path).getFileName());

        return names;
    }
}

TEST (ZRKPaths, NamesEachSupportLocationAndCreatesFoldersButNeverFiles)
{
    const vrex::test::ScopedSupportRoot support;
    const auto product = support.getRoot().getChildFile ("Halvorn/Vrex");

    struct Case
    {
        const char* name;
        std::function<juce::File()> get;
        const char* expected;       // below the product folder
        const char* deepestCreated; // the deepest folder the call creates
    };

    // Equal texts in the last two columns mean that the call creates the location itself.
    // Different texts mean that it must stop at the folder named last and leave the location
    // absent.
    const Case cases[] {
        { "product file", [] { return ZRKPaths::getProductFile ("global.settings"); }, "global.settings", "" },
        { "favourites", [] { return ZRKPaths::getFavoritesFile(); }, "Favorites", "" },
        { "presets", [] { return ZRKPaths::getPresetsFolder(); }, "Presets", "Presets" },
        { "user presets", [] { return ZRKPaths::getUserPresetsFolder(); }, "Presets/User", "Presets/User" },
        { "default preset", [] { return ZRKPaths::getDefaultPresetFile(); }, "Presets/User/Default.xml", "Presets" },
        { "sub-preset user", [] { return ZRKPaths::getSubPresetUserFolder ("Curves"); }, "SubPresets/Curves/User", "SubPresets/Curves/User" },
        { "sub-preset kind", [] { return ZRKPaths::getSubPresetKindFolder ("Lfo"); }, "SubPresets/Lfo", "SubPresets/Lfo" },
        { "change log", [] { return ZRKPaths::getChangelogFile ("2.6.0"); }, "Updates/2.6.0/Changelog.txt", "Updates" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Starting without any folders proves that whatever exists afterwards was made by this one
        // call.
        support.getRoot().deleteRecursively();

        const auto location = c.get();
        EXPECT_EQ (location, product.getChildFile (c.expected));
        EXPECT_TRUE (product.getChildFile (c.deepestCreated).isDirectory());

        // Wrapping one side in juce::String compares the texts; two bare char pointers would
        // compare addresses.
        if (juce::String (c.expected) != c.deepestCreated)
        {
            const auto parent = location.getParentDirectory();
            EXPECT_FALSE (location.exists());
            // For "Presets/User/Default.xml" the deepest created folder is "Presets", so the
            // parent "Presets/User" is not that folder and must not exist either.
            EXPECT_TRUE (parent == product.getChildFile (c.deepestCreated) || ! parent.exists());
        }
    }
}

TEST (ZRKPaths, OnlyAVersionOfDigitsAndDotsNamesAChangeLogFolder)
{
    struct Case
    {
        const char* version;
        bool accepted;
    };

    // Accepted are groups of digits joined by single dots. "2..6", ".2" and "2." each have a group
    // without digits, and "../../x" would lead out of the updates folder if it were used as a
    // name.
    const Case cases[] {
        { "2.6.0", true }, { "10", true }, { "2.10.11", true },
        { "", false }, { ".", false }, { "..", false }, { "../../x", false }, { "2..6", false },
        { ".2", false }, { "2.", false }, { "2.6.0/evil", false }, { "2.6 ", false }, { "v2.6", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        const auto file = ZRKPaths::getChangelogFile (c.version);
        // A refused version comes back as a File without a path, which is what callers have to
        // test for.
        EXPECT_EQ (file.getFullPathName().isNotEmpty(), c.accepted);

        if (c.accepted)
        {
            // Two levels up from Updates/2.6.0/Changelog.txt is Updates, so the version adds
            // exactly one folder.
            EXPECT_EQ (file.getParentDirectory().getParentDirectory(), ZRKPaths::getUpdatesFolder());
        }
    }
}

TEST (ZRKPaths, ReportsEachInvalidFileNameCharacterOnceInListOrder)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };

    // "x>y<z" gives "<>" although ">" comes first in the name, because the order is that of the
    // fixed list. "a/b/c?" has two slashes and reports one.
    const Case cases[] {
        { "My Preset 42", "" },
        { "a/b/c?", "/?" },
        { "x>y<z", "<>" },
        { "all <>:\"/\\|?* of them", "<>:\"/\\|?*" },
        { "**", "*" },
        { "", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (ZRKPaths::findInvalidFileNameCharacters (c.name), c.expected);
    }
}

TEST (ZRKPaths, ComparesFileNamesNaturallyIgnoringCaseAndFolders)
{
    struct Case
    {
        const char* first;
        const char* second;
        int expectedSign;
    };

    // Numbers compare by value: "Pad 2" comes before "Pad 10", where plain text order would put
    // "10" first. "Bass" follows "acid" because case is ignored; by character code the capital B
    // would come first.
    const Case cases[] {
        { "/a/Pad 2.xml", "/a/Pad 10.xml", -1 },
        { "/z/Pad 2.xml", "/a/Pad 10.xml", -1 }, // only the names count
        { "/a/pad 2.xml", "/b/PAD 2.xml", 0 },
        { "/a/Bass.xml", "/a/acid.xml", 1 },
        { "/a/Lead 9", "/a/Lead 9", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.first) + " vs " + c.second);
        const auto result = ZRKPaths::compareFileNames (c.first, c.second);
        // Reduces the result to -1, 0 or 1, since its size carries no meaning: 7 gives 1 - 0 = 1
        // and -3 gives 0 - 1 = -1.
        EXPECT_EQ ((result > 0) - (result < 0), c.expectedSign);
    }
}

TEST (ZRKPaths, ListsPresetFilesRecursivelyAndPackFoldersOnlyInNaturalOrder)
{
    const vrex::test::ScopedSupportRoot support;
    const auto presets = ZRKPaths::getPresetsFolder();

    for (const auto* folder : { "Pack 10", "Pack 2", "User", ".hidden" })
        ASSERT_TRUE (presets.getChildFile (folder).createDirectory());

    touch (presets.getChildFile ("Loose.xml"));
    touch (presets.getChildFile ("Pack 10/Pad 10.xml"));
    touch (presets.getChildFile ("Pack 10/Pad 2.xml"));
    touch (presets.getChildFile ("Pack 2/deep/Pad 3.xml"));
    touch (presets.getChildFile ("Pack 2/notes.txt"));
    // The link sits inside "Pack 2/deep" and points back to "Pack 2". A search that followed it
    // would find Pad 3.xml again through the loop.
    ASSERT_TRUE (presets.getChildFile ("Pack 2").createSymbolicLink (presets.getChildFile ("Pack 2/deep/loop"), true));

    // Loose.xml is missing here because it is a file, and "deep" because it is not directly below
    // the presets folder. Hidden folders do count as packs.
    EXPECT_EQ (fileNames (ZRKPaths::findPresetPackFolders()), juce::StringArray (".hidden", "Pack 2", "Pack 10", "User"));
    EXPECT_EQ (ZRKPaths::findPresetPackFolders()[0], presets.getChildFile (".hidden").getFullPathName());

    // The order is by file name across all folders: Pad 3.xml from "Pack 2" lands between two
    // files of "Pack 10". The text file is left out, and Pad 3.xml appears once despite the link.
    EXPECT_EQ (fileNames (ZRKPaths::findXmlFiles (presets)), juce::StringArray ("Loose.xml", "Pad 2.xml", "Pad 3.xml", "Pad 10.xml"));
    EXPECT_TRUE (ZRKPaths::findXmlFiles (presets.getChildFile ("missing")).isEmpty());
}

TEST (ZRKPaths, ChecksWriteAccessAndReportsEveryProblem)
{
    const auto folder = ZRKPaths::getProductFolder().getChildFile ("AccessCheck");
    const auto file = folder.getChildFile ("file.txt");
    ASSERT_TRUE (file.create());
    const auto folderPath = folder.getFullPathName().toStdString();
    const auto filePath = file.getFullPathName().toStdString();

    struct Case
    {
        const char* name;
        std::function<void (FakeFileAccess&)> arrange;
        bool expectedResult;
        std::vector<std::string> expectedLines;
    };

    // Four of the cases deny a single permission on a single path, so exactly one line may be
    // logged. The first denies nothing and must log nothing.
    const Case cases[] {
        { "all writable", [] (FakeFileAccess&) {}, true, {} },
        { "folder unreadable", [&] (FakeFileAccess& a) { a.unreadable.insert (folder.getFullPathName()); },
          false, { "[ERROR] Parent missing read access: " + folderPath } },
        { "file unreadable", [&] (FakeFileAccess& a) { a.unreadable.insert (file.getFullPathName()); },
          false, { "[ERROR] Missing read access: " + filePath } },
        { "file read-only", [&] (FakeFileAccess& a) { a.unwritable.insert (file.getFullPathName()); },
          false, { "[ERROR] Missing write access: " + filePath } },
        { "folder read-only", [&] (FakeFileAccess& a) { a.unwritable.insert (folder.getFullPathName()); },
          false, { "[ERROR] Parent missing write access: " + folderPath } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeFileAccess access;
        c.arrange (access);
        // Declared after the fake and therefore destroyed before it, so the installed pointer
        // never outlives its target.
        const ScopedFileAccess scopedAccess (access);
        const vrex::test::LogFileTail tail;

        EXPECT_EQ (ZRKPaths::ensureWritableParent (file), c.expectedResult);
        EXPECT_EQ (tail.linesOf ({}), c.expectedLines);
    }
}

TEST (ZRKPaths, RefusesAFileWhoseParentIsMissingOrNotAFolder)
{
    const auto plainFile = ZRKPaths::getProductFile ("plain");
    ASSERT_TRUE (plainFile.create());

    // One parent exists but is a file, the other does not exist at all. Both are refused with the
    // same message.
    for (const auto& parent : { plainFile, ZRKPaths::getProductFile ("missing") })
    {
        SCOPED_TRACE (parent.getFullPathName());
        const vrex::test::LogFileTail tail;

        EXPECT_FALSE (ZRKPaths::ensureWritableParent (parent.getChildFile ("x.xml")));
        EXPECT_EQ (tail.linesOf ({}), std::vector<std::string> { "[ERROR] Parent does not exist or is not a directory: " + parent.getFullPathName().toStdString() });
    }
}

TEST (ZRKPaths, TheAccessCheckRefusesWhatTheUserMadeReadOnlyAndChangesNoMode)
{
    // The system's answers, for root as well: an entry without any write permission is refused.
    const auto folder = ZRKPaths::getProductFolder().getChildFile ("ReadOnly");
    const auto file = folder.getChildFile ("preset.xml");
    ASSERT_TRUE (file.create());

    struct Case
    {
        juce::File entry;
        mode_t mode;
        bool writable;
    };

    // 0444 and 0555 have no write bit for anyone, while 0644 and 0755 give it to the owner. The
    // refused mode comes first for both entries, and the writable one shows that the refusal does
    // not stick.
    const Case cases[] {
        { file, 0444, false },
        { file, 0644, true },
        { folder, 0555, false },
        { folder, 0755, true },
    };

    for (const auto& c : cases)
    {
        // The trace prints the mode in decimal: 0444 shows up as 292 and 0755 as 493.
        SCOPED_TRACE (c.mode);
        ASSERT_EQ (chmod (c.entry.getFullPathName().toRawUTF8(), c.mode), 0);

        // The folder cases ask about a file that does not exist yet, so the folder's own mode
        // decides the answer.
        EXPECT_EQ (ZRKPaths::ensureWritableParent (c.entry == file ? file : folder.getChildFile ("new.xml")), c.writable);
        EXPECT_EQ (vrex::test::modeOf (c.entry), c.mode);
        // Puts the usual mode back, so the next case differs from normal in one entry and the
        // folder's contents can be deleted later.
        ASSERT_EQ (chmod (c.entry.getFullPathName().toRawUTF8(), c.entry == file ? 0644 : 0755), 0);
    }

    EXPECT_FALSE (ZRKFileAccess::getSystemAccess().canRead (juce::File()));
}

TEST (ZRKPaths, MakesFoldersWritableByTheirOwnerAloneAndLeavesAFolderThatExistsAsItIs)
{
    const auto root = ZRKPaths::getProductFolder().getChildFile ("Made");
    ASSERT_TRUE (ZRKPaths::createFolder (root));

    // The expected mode is 0755 without the umask's bits. With umask 002 a plain 0777 would become
    // 0775, yet 0755 is expected, so group and others never get write access. With 077 it is 0755
    // & ~077 = 0700.
    const struct
    {
        mode_t umask;
        mode_t expected;
    } cases[] { { 022, 0755 }, { 002, 0755 }, { 000, 0755 }, { 077, 0700 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.umask);
        const vrex::test::ScopedUmask umask (c.umask);
        // The number is written in decimal, so umask 022 makes a folder called "umask 18". The
        // names stay distinct, and no case meets a folder made by another.
        const auto parent = root.getChildFile ("umask " + juce::String (c.umask));
        const auto folder = parent.getChildFile ("and a missing parent");

        ASSERT_TRUE (ZRKPaths::createFolder (folder));
        // Both levels are made by the one call, and the one in between must not end up with looser
        // rights.
        EXPECT_EQ (vrex::test::modeOf (parent), c.expected);
        EXPECT_EQ (vrex::test::modeOf (folder), c.expected);
    }

    // A folder's mode stays what its user chose, shared or read-only.
    for (const mode_t chosen : { 0777u, 0555u })
    {
        const auto folder = root.getChildFile ("chosen " + juce::String (chosen));
        ASSERT_TRUE (ZRKPaths::createFolder (folder));
        // chmod is not subject to the umask, so the folder gets exactly the chosen mode.
        ASSERT_EQ (chmod (folder.getFullPathName().toRawUTF8(), chosen), 0);

        // Success means that the folder exists, not that it can be written to: it is also the
        // answer for 0555.
        EXPECT_TRUE (ZRKPaths::createFolder (folder));
        EXPECT_EQ (vrex::test::modeOf (folder), chosen);
    }

    // Nothing is made below a file.
    const auto file = root.getChildFile ("a file");
    ASSERT_TRUE (file.create());
    EXPECT_FALSE (ZRKPaths::createFolder (file.getChildFile ("below")));
}
