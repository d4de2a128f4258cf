/*
 * Checks on real files what the replacing writer leaves behind: the bytes, the permission bits,
 * the error and the names in the folder. The long way goes through open, a write to getStream,
 * finish and then replace; replaceWithText does the whole in one call and returns a result.
 * Leftovers are found by listing the folder, so a stray temporary shows up as an extra name. The
 * folder that cannot be synced is handled in a child process, because giving up root cannot be
 * undone in the test's own.
 */
#include <atomic>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "core/ZRKReplacedFile.h"
#include "support/ChildProcesses.h"
#include "support/FileModes.h"
#include "support/ScratchSupportFolder.h"

using namespace vrex::test;

namespace
{
    // Hidden entries are listed too, as no flag leaves them out, and the names are sorted because
    // a folder is walked in no fixed order; two listings can then be compared directly.
    juce::StringArray replacedFileEntries (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names;
    }

    /** "nobody" and "nogroup" on Debian: no right to bypass a folder's permissions. */
    constexpr uid_t unprivilegedUser = 65534;
    constexpr gid_t unprivilegedGroup = 65534;

    // At namespace scope because the lambda that counts captures nothing; the count leaves the
    // child only as its exit status.
    std::atomic<int> unsyncedFolderReports { 0 };
}

TEST (ZRKReplacedFile, AReplacedFileKeepsItsModeAndANewOneTakesTheUmasksButIsNeverWritableByOthers)
{
    const auto folder = ZRKPaths::getProductFolder().getChildFile ("Modes");

    {
        // Fixes the folder's mode at 0777 less 022, which is 0755, whatever umask the tests were
        // started with; the scope then gives the old umask back.
        const ScopedUmask umask022 (022);
        ASSERT_TRUE (folder.createDirectory());
    }

    // Group and others get no write bit on a new file even when the umask allows it: 0666 less 002
    // would be 0664, yet 0644 is expected. An existing mode wins over the umask, and the mask then
    // narrows either: 0664 limited to the owner gives 0600.
    const struct
    {
        const char* name;
        mode_t existingMode; // 0: no file before
        int mask;
        mode_t umask;
        mode_t expected;
    } cases[] {
        { "new file", 0, ZRKReplacedFile::anyPermissions, 022, 0644 },
        { "new file, umask 002", 0, ZRKReplacedFile::anyPermissions, 002, 0644 },
        { "new file, umask 000", 0, ZRKReplacedFile::anyPermissions, 000, 0644 },
        { "new file, umask 077", 0, ZRKReplacedFile::anyPermissions, 077, 0600 },
        { "new file for the owner only", 0, ZRKReplacedFile::ownerOnly, 022, 0600 },
        { "kept 0640", 0640, ZRKReplacedFile::anyPermissions, 022, 0640 },
        { "kept 0755", 0755, ZRKReplacedFile::anyPermissions, 022, 0755 },
        { "0664 limited to the owner", 0664, ZRKReplacedFile::ownerOnly, 022, 0600 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const ScopedUmask umask (c.umask);
        const auto target = folder.getChildFile (juce::String (c.name) + ".txt");

        if (c.existingMode != 0)
        {
            ASSERT_TRUE (target.replaceWithText ("old"));
            ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), c.existingMode), 0);
        }

        ZRKReplacedFile file;
        juce::String error;
        ASSERT_TRUE (file.open (target, error, c.mask)) << error;
        file.getStream().writeText ("new", false, false, nullptr);
        // The && keeps replace from running after a finish that failed, so unfinished bytes do not
        // reach the target's name.
        ASSERT_TRUE (file.finish (error) && file.replace (error)) << error;

        EXPECT_EQ (target.loadFileAsString(), "new");
        EXPECT_EQ (modeOf (target), c.expected);
    }

    EXPECT_EQ (modeOf (folder), 0755) << "the folder's mode is what it was made with and stays so";
    EXPECT_EQ (replacedFileEntries (folder).size(), static_cast<int> (std::size (cases))) << "no temporary is left";
}

TEST (ZRKReplacedFile, RefusesWhatIsNoRegularFileAReadOnlyFileAndAMissingFolderLeavingEverythingAsItWas)
{
    const auto folder = ZRKPaths::getProductFolder().getChildFile ("Refused");
    ASSERT_TRUE (folder.getChildFile ("a folder").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("real.txt").replaceWithText ("kept"));
    ASSERT_EQ (::symlink ("real.txt", folder.getChildFile ("link").getFullPathName().toRawUTF8()), 0);

    // Made read-only by its user: refused by mode, so for root as well.
    const auto readOnly = folder.getChildFile ("read-only.txt");
    ASSERT_TRUE (readOnly.replaceWithText ("kept"));
    ASSERT_EQ (::chmod (readOnly.getFullPathName().toRawUTF8(), 0444), 0);
    // Kept for its inode number: a replacement with equal text and mode would pass the other
    // checks, but would be another inode.
    struct stat readOnlyBefore {};
    ASSERT_EQ (::stat (readOnly.getFullPathName().toRawUTF8(), &readOnlyBefore), 0);
    const auto before = replacedFileEntries (folder);

    for (const auto* name : { "a folder", "link", "read-only.txt", "missing folder/file.txt" })
    {
        SCOPED_TRACE (name);
        const auto written = ZRKReplacedFile::replaceWithText (folder.getChildFile (name), "new");
        EXPECT_TRUE (written.failed());
        EXPECT_FALSE (written.getErrorMessage().isEmpty());
    }

    EXPECT_EQ (replacedFileEntries (folder), before);
    EXPECT_EQ (folder.getChildFile ("real.txt").loadFileAsString(), "kept");
    EXPECT_EQ (readOnly.loadFileAsString(), "kept");
    struct stat readOnlyAfter {};
    ASSERT_EQ (::stat (readOnly.getFullPathName().toRawUTF8(), &readOnlyAfter), 0);
    EXPECT_EQ (readOnlyAfter.st_ino, readOnlyBefore.st_ino) << "the same file, not a replacement";
    EXPECT_EQ (readOnlyAfter.st_mode & 07777, 0444);
    EXPECT_FALSE (folder.getChildFile ("missing folder").exists()) << "the writer never makes a folder";
}

TEST (ZRKReplacedFile, TextIsWrittenAsUtf8WithTheLineEndingsAskedFor)
{
    const auto target = ZRKPaths::getProductFile ("text.txt");
    ASSERT_TRUE (ZRKReplacedFile::replaceWithText (target, juce::String::fromUTF8 ("a\nb\xc3\xa9\r\nc")).wasOk());

    juce::MemoryBlock asIs;
    target.loadFileAsData (asIs);
    EXPECT_EQ (asIs.toString(), juce::String::fromUTF8 ("a\nb\xc3\xa9\r\nc"));
    // a, \n, b, two bytes for the accented letter, \r, \n and c make 8; a byte-order mark would
    // add three.
    EXPECT_EQ (asIs.getSize(), 8u) << "no byte-order mark";

    // Both kinds of ending become \r\n, and the one that was so already gains no second \r.
    ASSERT_TRUE (ZRKReplacedFile::replaceWithText (target, "a\nb\r\nc", "\r\n").wasOk());
    EXPECT_EQ (target.loadFileAsString(), "a\r\nb\r\nc");
}

namespace
{
    // Used as the child's exit statuses, so the order is tied to the numbers in the message of the
    // check below.
    enum UnsyncedFolderOutcome { writtenAndReported, notWritten, notReported, stillPrivileged };
}

/** Replaces the target given as the user and group given (when started as root), counting the reports of folders not synced. */
VREX_CHILD_BODY (replacesInAFolderThatCannotBeSynced)
{
    const juce::File target (juce::String::fromUTF8 (arguments.at (0).c_str()));
    const auto user = static_cast<uid_t> (std::stoul (arguments.at (1)));
    const auto group = static_cast<gid_t> (std::stoul (arguments.at (2)));

    // The group goes first: once the user is no longer root, the process may not change its group.
    if (::geteuid() == 0 && (::setgid (group) != 0 || ::setuid (user) != 0))
        return static_cast<int> (stillPrivileged);

    ZRKReplacedFile::reportUnsyncedFolders ([] (const juce::String&) { ++unsyncedFolderReports; });

    if (ZRKReplacedFile::replaceWithText (target, "new").failed())
        return static_cast<int> (notWritten);

    return static_cast<int> (unsyncedFolderReports == 1 ? writtenAndReported : notReported);
}

TEST (ZRKReplacedFile, AFolderThatCannotBeSyncedIsReportedAndTheNewFileStillCounts)
{
    // A folder its owner may write and enter but not read: the rename works, while the folder
    // cannot be opened to sync it. Root reads any folder, so the writer runs as another user.
    const ScopedUmask umask022 (022);
    const ScratchSupportFolder scratch;
    const auto folder = scratch.folder.getChildFile ("write only");
    const auto target = folder.getChildFile ("file.txt");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (target.replaceWithText ("old"));
    const auto isRoot = ::geteuid() == 0;
    // Without root the test keeps its own user and group, so the chown below changes nothing and
    // is permitted.
    const auto user = isRoot ? unprivilegedUser : ::geteuid();
    const auto group = isRoot ? unprivilegedGroup : ::getegid();

    for (const auto& entry : { folder, target })
        ASSERT_EQ (::chown (entry.getFullPathName().toRawUTF8(), user, group), 0);

    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0300), 0);

    const auto status = waitForChildProcess (startChildBody ("replacesInAFolderThatCannotBeSynced",
                                                             { target.getFullPathName().toStdString(), std::to_string (user), std::to_string (group) }));

    EXPECT_EQ (status, ProcessStatus::exited (writtenAndReported)) << "0 written and reported, 1 not written, 2 not reported, 3 still root";
    // Reading must be given back before the folder is listed below, or a run without root would
    // see no names.
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0700), 0);
    EXPECT_EQ (target.loadFileAsString(), "new");
    EXPECT_EQ (replacedFileEntries (folder), juce::StringArray ("file.txt")) << "no temporary is left";
}
