/*
 * Drives ZRKReadableFile against real entries on disk and compares its refusals and read failures
 * word for word. The static readText takes a byte limit and returns an optional text, with the
 * cause left in a problem string; an instance opens its path on construction and is then asked
 * through isOpen, readAll and describeRefusal. Stream is tested on a bare descriptor, so that a
 * read can be made to fail after a successful open. The swap test runs a renaming thread against a
 * reading one while the test's own thread watches the time.
 */
#include <atomic>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ZRKReadableFile.h"
#include "support/ScratchSupportFolder.h"
#include "support/SocketFile.h"

TEST (ZRKReadableFile, ReadsARegularFileOrALinkToOneAndNamesEverythingElseWithoutWaiting)
{
    const vrex::test::ScratchSupportFolder scratch;
    const auto file = [&] (const char* name) { return scratch.folder.getChildFile (name); };

    ASSERT_TRUE (file ("preset.xml").replaceWithText ("<Vrex/>"));
    ASSERT_TRUE (file ("preset.xml").createSymbolicLink (file ("link.xml"), true));
    ASSERT_TRUE (file ("folder").createDirectory());
    // A pipe with no process at its other end: a plain blocking open for reading would wait here
    // for a writer and the test would never end.
    ASSERT_EQ (::mkfifo (file ("pipe").getFullPathName().toRawUTF8(), 0600), 0);

    const vrex::test::SocketFile socketFile (file ("socket"));
    ASSERT_TRUE (socketFile.bound);

    for (const auto* name : { "preset.xml", "link.xml" })
    {
        juce::String problem;
        EXPECT_EQ (ZRKReadableFile::readText (file (name), 1024, problem), juce::String ("<Vrex/>")) << problem;
    }

    struct Case { juce::File file; juce::String refusal; };
    const Case cases[] {
        { file ("missing"), "no state file at " + file ("missing").getFullPathName() },
        { file ("folder"), file ("folder").getFullPathName() + " is a folder, not a regular file: the state file must be one" },
        { file ("pipe"), file ("pipe").getFullPathName() + " is a pipe (FIFO), not a regular file: the state file must be one" },
        { file ("socket"), file ("socket").getFullPathName() + " is a socket, not a regular file: the state file must be one" },
        { juce::File ("/dev/zero"), "/dev/zero is a device, not a regular file: the state file must be one" },
    };

    for (const auto& c : cases)
    {
        const ZRKReadableFile readable (c.file);
        EXPECT_FALSE (readable.isOpen());
        EXPECT_EQ (readable.describeRefusal ("state file"), c.refusal);
    }

}

TEST (ZRKReadableFile, AFileLargerThanAskedIsRefusedWithoutBeingReadWhole)
{
    const vrex::test::ScratchSupportFolder scratch;
    const auto file = scratch.folder.getChildFile ("large.xml");
    // One byte over the limit of 1024, while the last check raises the limit to 1025 and passes: a
    // file exactly as large as the limit is accepted.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("x", 1025)));

    juce::String problem;
    EXPECT_FALSE (ZRKReadableFile::readText (file, 1024, problem).has_value());
    EXPECT_EQ (problem, "is larger than 1024 bytes");
    EXPECT_TRUE (ZRKReadableFile::readText (file, 1025, problem).has_value());
}

TEST (ZRKReadableFile, AFileSwappedForAPipeBetweenTheCheckAndTheOpenIsRefusedAtOnce)
{
    const vrex::test::ScratchSupportFolder scratch;
    const auto target = scratch.folder.getChildFile ("target.xml");
    const auto regular = scratch.folder.getChildFile ("regular");
    const auto pipe = scratch.folder.getChildFile ("pipe");
    ASSERT_TRUE (target.replaceWithText ("<Vrex/>"));

    // The path names a regular file and a pipe in turn, as fast as the system renames.
    std::atomic<bool> swapping { true };
    std::thread swapper ([&]
    {
        for (bool toPipe = true; swapping; toPipe = ! toPipe)
        {
            // Each turn makes its entry under a side name and renames it onto the target in one
            // step, so the target never goes missing. The rename also frees the side name, which
            // the next mkfifo needs, as it fails on an existing one.
            if (toPipe)
                ::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600);
            else
                regular.replaceWithText ("<Vrex/>");

            ::rename ((toPipe ? pipe : regular).getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8());
        }
    });

    constexpr int reads = 3000;
    auto reading = std::async (std::launch::async, [&]
    {
        int refusedAsPipe = 0;

        for (int i = 0; i < reads; ++i)
        {
            ZRKReadableFile readable (target);
            juce::MemoryBlock bytes;
            juce::String problem;

            if (readable.readAll (bytes, 1024, problem))
                EXPECT_EQ (bytes.toString(), "<Vrex/>");
            else if (readable.describeRefusal ("file").contains ("is a pipe (FIFO)"))
                ++refusedAsPipe;
            else
                ADD_FAILURE() << readable.describeRefusal ("file") << problem;
        }

        return refusedAsPipe;
    });

    // A read that waits on the pipe is let go by a writer, so the test ends and can say so.
    const auto finished = reading.wait_for (std::chrono::seconds (60)) == std::future_status::ready;

    // Opening for writing without blocking succeeds on a pipe only while a reader has it open, so
    // this thread cannot hang, and the close then gives that reader its end of file. Nothing runs
    // here when the reads are done already.
    while (reading.wait_for (std::chrono::milliseconds (10)) != std::future_status::ready)
        if (const auto writer = ::open (target.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
            ::close (writer);

    swapping = false;
    swapper.join();

    EXPECT_TRUE (finished) << "a read waited on a pipe";
    // Without a single refused pipe the two threads never met, and the test would have shown
    // nothing.
    EXPECT_GT (reading.get(), 0) << "the swap reached the reads";
}

TEST (ZRKReadableFile, AReadThatFailsEndsTheStreamWithItsCauseRatherThanAsTheFileEnds)
{
    // A descriptor whose reads fail stands in for a disk that fails in mid-file: a folder's.
    const vrex::test::ScratchSupportFolder scratch;
    const auto descriptor = ::open (scratch.folder.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE (descriptor, 0);

    ZRKReadableFile::Stream stream (descriptor, 4096);
    char bytes[16];
    // Zero is also what a normal end of file returns; getReadProblem is what tells the two apart.
    EXPECT_EQ (stream.read (bytes, sizeof (bytes)), 0);
    EXPECT_TRUE (stream.isExhausted());
    EXPECT_EQ (stream.getReadProblem(), "could not be read at byte 0: Is a directory");

    // A text read whole keeps its UTF-8 rule: bytes that are no UTF-8 are refused with where they begin.
    const auto file = scratch.folder.getChildFile ("latin1.txt");
    // Bytes 0 to 2 are plain ASCII; 0xE9 at offset 3 would lead a three-byte character, but no
    // bytes follow it.
    ASSERT_TRUE (file.replaceWithData ("caf\xE9", 4));
    juce::String problem;
    EXPECT_FALSE (ZRKReadableFile::readText (file, 1024, problem).has_value());
    EXPECT_EQ (problem, "is not UTF-8 text: byte 3 (0xE9) begins no character");
}
