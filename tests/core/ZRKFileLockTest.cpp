#include <fcntl.h>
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
        EXPECT_TRUE (second.enter (0));
    }

    // Another process, or another copy of the library in this one, locks through a descriptor of
    // its own: what a host running two plug-in formats does.
    const auto other = ::open (ZRKFileLock::getLockFile (guarded).getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE (other, 0) << "the lock file is made beside the guarded file";
    ASSERT_EQ (::flock (other, LOCK_EX | LOCK_NB), 0) << "released when its holders went";

    ZRKFileLock mine (guarded);
    EXPECT_FALSE (mine.enter (50));
    EXPECT_FALSE (mine.isHeld());
    EXPECT_EQ (mine.getLockFileProblem(), "") << "the lock file is there; another holder has the lock";

    ::close (other);
    EXPECT_TRUE (mine.enter (0));
}

TEST (ZRKFileLock, ALockFileThatCannotBeMadeRefusesAtOnceAndSaysWhy)
{
    // A missing folder, and a folder standing where the lock file goes: neither depends on rights root overrides.
    const auto blocked = ZRKPaths::getProductFile ("Blocked");
    ASSERT_TRUE (ZRKFileLock::getLockFile (blocked).createDirectory());

    for (const auto& guarded : { ZRKPaths::getProductFile ("missing folder").getChildFile ("Guarded"), blocked })
    {
        SCOPED_TRACE (guarded.getFullPathName());
        ZRKFileLock lock (guarded);
        EXPECT_FALSE (lock.enter (10000));
        EXPECT_TRUE (lock.getLockFileProblem().startsWith ("the lock file " + ZRKFileLock::getLockFile (guarded).getFullPathName() + " could not be made: "))
            << lock.getLockFileProblem();
    }
}
