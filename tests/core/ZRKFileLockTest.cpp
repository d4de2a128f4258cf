/*
 * Checks who can hold the lock on a guarded file and what happens when its lock file is unusable.
 * The first test sets two lock objects against each other, then a lock object against a plain
 * flock on the same lock file. The second plants a different obstacle for each case and checks
 * that enter fails, that the problem text says why and that no file of the user is touched.
 */
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ZRKFileLock.h"
#include "core/ZRKPaths.h"

TEST (ZRKFileLock, ExcludesAnotherHolderInThisProcessAndOneWithADescriptorOfItsOwn)
{
    const auto guarded = ZRKPaths::getProductFile ("Guarded");

    {
        ZRKFileLock first (guarded), second (guarded);
        ASSERT_TRUE (first.enter (0));
        EXPECT_FALSE (second.enter (50)) << "another holder in this process waits";
        first.exit();
        // The second lock is still held here; leaving the block destroys both objects, which must
        // release it for the flock below to succeed.
        EXPECT_TRUE (second.enter (0));
    }

    // Another process, or another copy of the library in this one, locks through a descriptor of
    // its own: what a host running two plug-in formats does.
    const auto other = ::open (ZRKFileLock::getLockFile (guarded).getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE (other, 0) << "the lock file is made beside the guarded file";
    // flock locks belong to the open file description, so this descriptor conflicts with one
    // opened separately, even within one process. LOCK_NB makes a lock that is still held fail at
    // once instead of blocking the test.
    ASSERT_EQ (::flock (other, LOCK_EX | LOCK_NB), 0) << "released when its holders went";

    ZRKFileLock mine (guarded);
    EXPECT_FALSE (mine.enter (50));
    EXPECT_FALSE (mine.isHeld());
    EXPECT_EQ (mine.getLockFileProblem(), "") << "the lock file is there; another holder has the lock";

    ::close (other);
    EXPECT_TRUE (mine.enter (0));
}

TEST (ZRKFileLock, ALockFileThatCannotBeMadeOrIsNoRegularFileRefusesAtOnceAndSaysWhy)
{
    // Neither depends on rights root overrides: a missing folder, and things standing where the lock file goes.
    const auto guarded = ZRKPaths::getProductFile ("Guarded");
    const auto lockFile = ZRKFileLock::getLockFile (guarded);
    const auto lockPath = lockFile.getFullPathName();
    const auto usersFile = ZRKPaths::getProductFile ("notes.txt");
    const auto nowhere = ZRKPaths::getProductFile ("nowhere");

    struct Case
    {
        const char* name;
        juce::File guarded;
        std::function<bool()> plant;
        const char* reason; // null: the system's
    };

    const Case cases[] {
        { "a missing folder", ZRKPaths::getProductFile ("missing folder").getChildFile ("Guarded"), [] { return true; }, nullptr },
        { "a folder", guarded, [&] { return lockFile.createDirectory().wasOk(); }, nullptr },
        { "a link to nowhere", guarded, [&] { return ::symlink (nowhere.getFullPathName().toRawUTF8(), lockPath.toRawUTF8()) == 0; }, "it is a symbolic link" },
        { "a link to a file of the user", guarded, [&] { return ::symlink (usersFile.getFullPathName().toRawUTF8(), lockPath.toRawUTF8()) == 0; }, "it is a symbolic link" },
        { "a pipe", guarded, [&] { return ::mkfifo (lockPath.toRawUTF8(), 0600) == 0; }, "it is not a regular file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (usersFile.replaceWithText ("mine"));
        ::unlink (lockPath.toRawUTF8());
        // unlink above removes a link or pipe itself but cannot remove a folder; this takes away
        // the one an earlier case planted, so each case starts with the path free.
        lockFile.deleteRecursively();
        ASSERT_TRUE (c.plant());

        ZRKFileLock lock (c.guarded);
        EXPECT_FALSE (lock.enter (10000));
        const auto expectedStart = "the lock file " + ZRKFileLock::getLockFile (c.guarded).getFullPathName() + " could not be made: ";
        EXPECT_TRUE (lock.getLockFileProblem().startsWith (expectedStart)) << lock.getLockFileProblem();

        if (c.reason != nullptr)
        {
            EXPECT_EQ (lock.getLockFileProblem(), expectedStart + c.reason);
        }

        // Creating a file through a dangling link would make the link's target, so its absence
        // shows that the link was not followed.
        EXPECT_FALSE (nowhere.exists()) << "nothing is made at a link's target";
        EXPECT_EQ (usersFile.loadFileAsString(), "mine");
    }
}
