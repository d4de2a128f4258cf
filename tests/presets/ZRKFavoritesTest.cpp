/*
 * Checks the favourites list as a file that several threads, processes and instances change in
 * turn. In the two writer tests each writer adds paths of its own, so the file must end up holding
 * all of them and a lost update shows as a missing path. Other tests hold the file's lock
 * themselves, take away write access or put something unreadable in its place. They check that a
 * change which cannot be saved stays in memory, is reported through onCannotSave and, once saving
 * is possible, goes out with a later save. The text format is checked on its own, including lists
 * with unescaped names.
 */
#include <string>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/ZRKFileLock.h"
#include "core/ZRKPaths.h"
#include "presets/ZRKFavorites.h"
#include "presets/ZRKFavoritesFormat.h"
#include "support/ChildProcesses.h"
#include "support/MessagePump.h"
#include "support/PipeWriterRelease.h"
#include "support/ScratchSupportFolder.h"

using namespace vrex::test;

namespace
{
    /** Long enough for any holder on a loaded machine: these tests are about exclusion, not time-outs. */
    constexpr int patientLockTimeoutMs = 60000;
    // Sets both what a writer adds and what allWritersNames expects; two writers make 300 paths.
    constexpr int favouritesPerWriter = 150;

    /** Syncs to a file system in memory cost nothing, so the writers meet often; a plain folder where mounting is not allowed. */
    const char* const fastFileSystem = "size=16m";

    /** Puts the support folder on the scratch folder for the test's scope. */
    struct ScopedSupportFolder
    {
        // The body runs after both members are set up, so the scratch folder exists by then. On
        // the way out the destructor body runs before the members go, so the old folder is back in
        // use before the scratch folder is removed.
        ScopedSupportFolder() { ZRKPaths::setApplicationDataFolderForTesting (scratch.folder); }
        ~ScopedSupportFolder() { ZRKPaths::setApplicationDataFolderForTesting (previous); }

        // Has to be initialised before the constructor body redirects the folder, or it would
        // remember the scratch folder instead.
        const juce::File previous { ZRKPaths::getApplicationDataFolder() };
        const ScratchSupportFolder scratch { fastFileSystem };
    };

    // No preset file is made here: the favourites tests need only the path.
    juce::String favouritePath (const juce::String& name)
    {
        return ZRKPaths::getUserPresetsFolder().getChildFile (name + ".xml").getFullPathName();
    }

    // Writers interleave differently on each run and a trailing ";" reads back as an empty entry,
    // so both are evened out. Duplicates stay in, so a path saved twice still fails the
    // comparison.
    juce::StringArray sortedFavourites()
    {
        auto paths = ZRKFavoritesFormat::fromText (ZRKPaths::getFavoritesFile().loadFileAsString());
        paths.removeEmptyStrings();
        paths.sort (false);
        return paths;
    }

    juce::StringArray allWritersNames (int writers)
    {
        juce::StringArray paths;

        for (int writer = 0; writer < writers; ++writer)
            for (int i = 0; i < favouritesPerWriter; ++i)
                paths.add (favouritePath ("writer " + juce::String (writer) + " preset " + juce::String (i)));

        // Sorted as text, which is not the order of the loops: "preset 10.xml" comes before
        // "preset 2.xml". It has to be the same sort as in sortedFavourites.
        paths.sort (false);
        return paths;
    }

    /** Favourites its share of presets one at a time, each change saved for every instance. */
    bool favouriteInTurn (int writer)
    {
        // Each writer has an object of its own, so two writers have only the file and its lock in
        // common.
        ZRKFavorites favourites (ZRKPaths::getFavoritesFile(), patientLockTimeoutMs);
        bool allSaved = true;

        // The call stands left of "&&", so the remaining favourites are still added after one has
        // failed.
        for (int i = 0; i < favouritesPerWriter; ++i)
            allSaved = favourites.change (favouritePath ("writer " + juce::String (writer) + " preset " + juce::String (i)), true) && allSaved;

        return allSaved;
    }
}

TEST (ZRKFavorites, EveryCharacterAPresetNameMayHoldReadsBackAndOldListsStillRead)
{
    // favouritePath appends ".xml", so "trailing;" becomes "trailing;.xml", with the separator
    // just before the extension.
    const juce::StringArray names { "Plain", "a;b", "a;;b", "trailing;", "trailing;;", ";leading", ";;;", "semi; colon ;; spaced;" };

    {
        ZRKFavorites favourites (ZRKPaths::getFavoritesFile());

        for (const auto& name : names)
            ASSERT_TRUE (favourites.change (favouritePath (name), true)) << name;
    }

    // The first object is gone by now, so these paths can come only from the file.
    ZRKFavorites reloaded (ZRKPaths::getFavoritesFile());
    juce::StringArray expected;

    for (const auto& name : names)
        expected.add (favouritePath (name));

    EXPECT_EQ (reloaded.getPaths(), expected);

    // Lists written by earlier versions: every path followed by ";", names never escaped.
    const auto a = favouritePath ("A"), b = favouritePath ("B");
    // The last ";" of such a list leaves an empty entry at the end. A ";;" separates entries where
    // a full path follows it, as in the last case, but belongs to the name where more of the name
    // follows, as in "x;;y".
    const struct
    {
        const char* name;
        juce::String text;
        juce::StringArray expectedPaths;
    } oldLists[] {
        { "plain", a + ";" + b + ";", { a, b, "" } },
        { "a name holding \";\"", favouritePath ("x;y") + ";" + b + ";", { favouritePath ("x;y"), b, "" } },
        { "a name holding \";;\"", favouritePath ("x;;y") + ";" + b + ";", { favouritePath ("x;;y"), b, "" } },
        { "a name ending in \";\"", favouritePath ("x;") + ";", { favouritePath ("x;"), "" } },
        { "an empty entry between paths", a + ";;" + b + ";", { a, "", b, "" } },
    };

    for (const auto& list : oldLists)
    {
        SCOPED_TRACE (list.name);
        EXPECT_EQ (ZRKFavoritesFormat::fromText (list.text), list.expectedPaths);
    }

    EXPECT_EQ (ZRKFavoritesFormat::toText ({ a, b }), a + ";" + b + ";") << "a list without \";\" in a name is written as before";
}

TEST (ZRKFavorites, TwoThreadsFavouritingInTurnKeepEveryFavourite)
{
    const ScopedSupportFolder support;
    // Each flag is written by one thread and read only after that thread is joined, so neither
    // needs to be atomic.
    bool firstSaved = false, secondSaved = false;
    std::thread first ([&] { firstSaved = favouriteInTurn (0); });
    std::thread second ([&] { secondSaved = favouriteInTurn (1); });
    first.join();
    second.join();

    EXPECT_TRUE (firstSaved && secondSaved);
    EXPECT_EQ (sortedFavourites(), allWritersNames (2));
}

/** One of the writers favouriting in turn, the writer's number given. */
VREX_CHILD_BODY (favouriteInTurnAsWriter)
{
    // Turned round for the exit status, where 0 means success.
    return favouriteInTurn (std::stoi (arguments.at (0))) ? 0 : 1;
}

TEST (ZRKFavorites, TwoProcessesFavouritingInTurnKeepEveryFavourite)
{
    const ScopedSupportFolder support;
    ZRKPaths::getUserPresetsFolder(); // made before the children start, so they share it

    // Both children are started before either is waited for; run one after the other, they would
    // never compete for the lock.
    const auto first = startChildBody ("favouriteInTurnAsWriter", { "0" });
    const auto second = startChildBody ("favouriteInTurnAsWriter", { "1" });

    EXPECT_TRUE (exitedWithSuccess (waitForChildProcess (first)));
    EXPECT_TRUE (exitedWithSuccess (waitForChildProcess (second)));
    EXPECT_EQ (sortedFavourites(), allWritersNames (2));
}

TEST (ZRKFavorites, AChangeMadeWhileAnotherHolderKeepsTheLockIsKeptRetriedAndTheUserToldWhenItCannotBeSaved)
{
    const auto file = ZRKPaths::getFavoritesFile();
    // With a time-out of 0 a change does not wait for the lock, so it fails at once while the
    // other holder has it.
    ZRKFavorites favourites (file, 0);
    juce::StringArray reasons;
    favourites.onCannotSave = [&] (const juce::String& reason) { reasons.add (reason); };

    {
        // A second lock object on the same file plays the other instance, within the same process.
        ZRKFileLock otherInstance (file);
        ASSERT_TRUE (otherInstance.enter (0));

        EXPECT_FALSE (favourites.change (favouritePath ("Kept"), true));
        EXPECT_TRUE (favourites.getPaths().contains (favouritePath ("Kept")));
        EXPECT_FALSE (file.exists()) << "nothing is written without the lock";

        // The retries find the lock taken too; then the user is told, and the change still stays.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return ! reasons.isEmpty(); }, 30000));
        EXPECT_FALSE (file.exists());
        EXPECT_TRUE (favourites.hasUnsavedChanges());
    }

    // Saved with the next change, in the order made.
    EXPECT_TRUE (favourites.change (favouritePath ("Next"), true));
    EXPECT_EQ (sortedFavourites(), juce::StringArray (favouritePath ("Kept"), favouritePath ("Next")));

    // A lock released before the retries ran out is taken by the next retry.
    {
        ZRKFileLock otherInstance (file);
        ASSERT_TRUE (otherInstance.enter (0));
        // Taking Kept out fails here, but the lock is released as the block ends, while retries
        // are still to come.
        EXPECT_FALSE (favourites.change (favouritePath ("Kept"), false));
    }

    // The retries run from the message loop, so the test has to pump messages rather than sleep.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! favourites.hasUnsavedChanges(); }, 30000));
    EXPECT_EQ (sortedFavourites(), juce::StringArray (favouritePath ("Next")));
    // Still the one reason from the first round: a change that a retry managed to save is not
    // reported.
    EXPECT_EQ (reasons.size(), 1);
}

TEST (ZRKFavorites, AReadOnlyFileOrFolderOrALockFileThatCannotBeMadeIsToldAtOnceWithItsReasonAndTheFileKept)
{
    const auto file = ZRKPaths::getFavoritesFile();
    const auto folder = file.getParentDirectory();
    const auto lockFile = ZRKFileLock::getLockFile (file);

    // Modes the user set, which the access check honours for root as well; a folder in the lock
    // file's place, which no one can open as a file.
    const struct
    {
        const char* name;
        juce::File entry;
        mode_t mode;
        juce::String reason;
    } cases[] {
        { "file read-only", file, 0444, "the file " + file.getFullPathName() + " is read-only" },
        { "folder read-only", folder, 0555, "the folder " + folder.getFullPathName() + " is read-only" },
        { "lock file cannot be made", lockFile, 0, "the lock file " + lockFile.getFullPathName() + " could not be made: " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Removes the lock file the case before left, so that a folder can be made in its place.
        lockFile.deleteRecursively();
        ASSERT_TRUE (file.replaceWithText (ZRKFavoritesFormat::toText (juce::StringArray (favouritePath ("Before")))));
        ZRKFavorites favourites (file, patientLockTimeoutMs);
        juce::StringArray reasons;
        favourites.onCannotSave = [&] (const juce::String& reason) { reasons.add (reason); };

        // Mode 0 is no mode to set: it marks the case where a folder is put in the lock file's
        // place.
        if (c.mode == 0)
            ASSERT_TRUE (c.entry.createDirectory());
        else
            ASSERT_EQ (::chmod (c.entry.getFullPathName().toRawUTF8(), c.mode), 0);

        struct stat before {};
        ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &before), 0);

        EXPECT_FALSE (favourites.change (favouritePath ("Kept"), true));
        // No messages were pumped since the change, so the reason came from within the call
        // itself, despite the time-out of a minute.
        ASSERT_EQ (reasons.size(), 1) << "told at once, without waiting for a lock";
        EXPECT_TRUE (reasons[0].startsWith (c.reason)) << reasons[0];
        EXPECT_TRUE (favourites.getPaths().contains (favouritePath ("Kept")));
        EXPECT_TRUE (favourites.hasUnsavedChanges());

        struct stat after {};
        ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &after), 0);
        // Replacing a file by renaming another over it gives a new inode even when the contents
        // are equal, so this catches what comparing the text would miss.
        EXPECT_EQ (after.st_ino, before.st_ino) << "the file is never replaced";
        EXPECT_EQ (sortedFavourites(), juce::StringArray (favouritePath ("Before")));

        // Access has to be back before the next change can be saved and before the next case
        // writes its starting list.
        if (c.mode != 0)
            ASSERT_EQ (::chmod (c.entry.getFullPathName().toRawUTF8(), c.entry == folder ? 0755 : 0644), 0);
        else
            ASSERT_TRUE (c.entry.deleteRecursively());

        // Once the user allows it again, the kept change is saved with the next.
        EXPECT_TRUE (favourites.change (favouritePath ("Next"), true));
        EXPECT_EQ (sortedFavourites(), juce::StringArray (favouritePath ("Before"), favouritePath ("Kept"), favouritePath ("Next")));
    }
}

TEST (ZRKFavorites, AFileLargerThanAnyListTheProductWritesOrNoRegularFileIsNotRead)
{
    const auto file = ZRKPaths::getFavoritesFile();

    {
        SCOPED_TRACE ("larger than the bound");
        const auto entry = ZRKFavoritesFormat::toText (juce::StringArray (favouritePath ("Big")));
        // The division rounds down, so one more copy always passes the bound: with a bound of 100
        // bytes and an entry of 30, that is 4 copies or 120 bytes.
        const auto copies = static_cast<int> (ZRKFavorites::maxFileBytes / entry.getNumBytesAsUTF8()) + 1;
        ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString (entry, copies)));

        ZRKFavorites favourites (file);
        EXPECT_FALSE (favourites.getPaths().contains (favouritePath ("Big")));

        // Read as a damaged file is: the next save replaces it.
        EXPECT_TRUE (favourites.change (favouritePath ("Kept"), true));
        EXPECT_EQ (sortedFavourites(), juce::StringArray (favouritePath ("Kept")));
        // mkfifo fails if something already stands at the path.
        ASSERT_TRUE (file.deleteFile());
    }

    {
        SCOPED_TRACE ("a named pipe");
        ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
        juce::String pathsRead;
        // Starts as true so that the check for false also shows that the change was really tried.
        bool saved = true;
        juce::StringArray reasons;

        // Opening a pipe to read normally waits until someone opens it to write, so a careless
        // read would hang here. The results are copied out because the favourites object lives
        // only inside the call.
        EXPECT_TRUE (endsWithoutAWriterOnThePipe (file, [&]
        {
            ZRKFavorites favourites (file);
            favourites.onCannotSave = [&] (const juce::String& reason) { reasons.add (reason); };
            pathsRead = favourites.getPaths().joinIntoString (";");
            saved = favourites.change (favouritePath ("Kept"), true);
        }));

        EXPECT_EQ (pathsRead, "");
        EXPECT_FALSE (saved);
        ASSERT_EQ (reasons.size(), 1);
        EXPECT_TRUE (reasons[0].contains ("not a regular file")) << reasons[0];
        struct stat left {};
        ASSERT_EQ (::lstat (file.getFullPathName().toRawUTF8(), &left), 0);
        EXPECT_TRUE (S_ISFIFO (left.st_mode)) << "the pipe is left as it is";
        ASSERT_TRUE (file.deleteFile());
    }
}
