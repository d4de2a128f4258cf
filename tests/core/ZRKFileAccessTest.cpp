#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ZRKFileAccess.h"
#include "core/ZRKPaths.h"
#include "core/ZRKReplacedFile.h"
#include "support/ChildProcesses.h"
#include "support/ScratchSupportFolder.h"
#include "support/SocketFile.h"

using namespace vrex::test;

namespace
{
    /** "nobody" and "nogroup" on Debian: no right to bypass a folder's permissions or its sticky bit. */
    constexpr uid_t fileAccessOtherUser = 65534;
    constexpr gid_t fileAccessOtherGroup = 65534;

    /** What each place that asks "may this file be written?" answers for one target. */
    struct WriteAnswers
    {
        juce::String oneAnswer, checkedWriter, settingsCheck;
    };

    WriteAnswers writeAnswersFor (const juce::File& target)
    {
        return { ZRKFileAccess::getSystemAccess().findWriteRefusal (target), ZRKReplacedFile::refusalFor (target),
                 ZRKPaths::findWriteRefusal (target) };
    }

    /** The one sentence everywhere; the checked writer adds that a file that exists is left as it is. */
    void expectTheOneAnswer (const WriteAnswers& answers, const juce::String& expected)
    {
        EXPECT_EQ (answers.oneAnswer, expected);
        EXPECT_EQ (answers.settingsCheck, expected);

        if (expected.isEmpty())
            EXPECT_EQ (answers.checkedWriter, "");
        else
            EXPECT_TRUE (answers.checkedWriter.startsWith (expected)) << answers.checkedWriter;
    }

    /**
        Runs as the other user: for each target path given after the descriptor, the three answers
        and whether the system lets a file of the user's take its name, a line each, written to
        the descriptor given first.
    */
    VREX_CHILD_BODY (answersAsAnotherUser)
    {
        if (::setgid (fileAccessOtherGroup) != 0 || ::setuid (fileAccessOtherUser) != 0)
            return 1;

        juce::StringArray answers;

        for (auto path = arguments.begin() + 1; path != arguments.end(); ++path)
        {
            const juce::File target (juce::String::fromUTF8 (path->c_str()));
            const auto [oneAnswer, checkedWriter, settingsCheck] = writeAnswersFor (target);
            const auto replacement = target.getSiblingFile ("replacement.tmp");
            const auto replaced = replacement.create()
                               && std::rename (replacement.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
            replacement.deleteFile();
            answers.addArray ({ oneAnswer, checkedWriter, settingsCheck, replaced ? "replaced" : "refused by the system" });
        }

        const auto text = answers.joinIntoString ("\n");
        const auto size = static_cast<ssize_t> (text.getNumBytesAsUTF8());
        return ::write (std::stoi (arguments.at (0)), text.toRawUTF8(), static_cast<size_t> (size)) == size ? 0 : 1;
    }

    /** The lines answersAsAnotherUser gives for the targets; nothing when the child could not become that user or did not end well. */
    std::optional<juce::StringArray> answersAsAnotherUserFor (const std::vector<juce::File>& targets)
    {
        int channel[2] {};

        // Only the writing end reaches the child.
        if (::pipe (channel) != 0 || ::fcntl (channel[0], F_SETFD, FD_CLOEXEC) != 0)
            return std::nullopt;

        std::vector<std::string> arguments { std::to_string (channel[1]) };

        for (const auto& target : targets)
            arguments.push_back (target.getFullPathName().toStdString());

        const auto child = startChildBody ("answersAsAnotherUser", arguments);
        ::close (channel[1]);
        juce::MemoryOutputStream received;
        char buffer[4096];

        for (ssize_t got; (got = ::read (channel[0], buffer, sizeof (buffer))) > 0;)
            received.write (buffer, static_cast<size_t> (got));

        ::close (channel[0]);

        if (! waitForChildProcess (child).exitedWith (0))
            return std::nullopt;

        return juce::StringArray::fromLines (received.toUTF8());
    }
}

TEST (ZRKFileAccess, TheWriterTheSettingsAndTheFavouritesRefuseTheSameTargetsInTheSameWords)
{
    const ScratchSupportFolder scratch;
    const auto file = [&] (const char* name) { return scratch.folder.getChildFile (name); };
    ASSERT_TRUE (file ("real.txt").replaceWithText ("kept"));
    ASSERT_TRUE (file ("folder").createDirectory());
    ASSERT_EQ (::mkfifo (file ("pipe").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_EQ (::symlink ("real.txt", file ("link").getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (file ("read-only.txt").replaceWithText ("kept"));
    ASSERT_EQ (::chmod (file ("read-only.txt").getFullPathName().toRawUTF8(), 0444), 0);
    ASSERT_TRUE (file ("locked").createDirectory());
    ASSERT_EQ (::chmod (file ("locked").getFullPathName().toRawUTF8(), 0555), 0);

    const vrex::test::SocketFile socketFile (file ("socket"));
    ASSERT_TRUE (socketFile.bound);

    const auto path = [&] (const char* name) { return file (name).getFullPathName(); };
    const struct
    {
        juce::File target;
        juce::String refusal;
    } cases[] {
        { file ("real.txt"), "" },
        { file ("new.txt"), "" },
        { file ("folder"), path ("folder") + " is a folder, not a regular file" },
        { file ("pipe"), path ("pipe") + " is a pipe (FIFO), not a regular file" },
        { file ("socket"), path ("socket") + " is a socket, not a regular file" },
        { file ("link"), path ("link") + " is a symbolic link, not a regular file" },
        { juce::File ("/dev/null"), "/dev/null is a device, not a regular file" },
        // Modes the user set: refused for root as well.
        { file ("read-only.txt"), "the file " + path ("read-only.txt") + " is read-only" },
        { file ("locked/new.txt"), "the folder " + path ("locked") + " is read-only" },
        { file ("missing/new.txt"), "the folder " + path ("missing") + " does not exist" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target.getFullPathName());
        expectTheOneAnswer (writeAnswersFor (c.target), c.refusal);
    }

    ASSERT_EQ (::chmod (file ("locked").getFullPathName().toRawUTF8(), 0755), 0);
}

TEST (ZRKFileAccess, InAStickyFolderOnlyTheFilesOwnerOrTheFoldersOwnerMayReplaceAFileAsTheSystemDecides)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of two users need root to set up";

    // A shared folder of root's, like /tmp, and one of the other user's, each with a file of each.
    const ScratchSupportFolder scratch;
    const auto shared = scratch.folder.getChildFile ("shared"), theirs = scratch.folder.getChildFile ("theirs");

    for (const auto& folder : { shared, theirs })
    {
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 01777), 0);

        for (const auto* name : { "root's.txt", "own.txt" })
        {
            ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("kept"));
            ASSERT_EQ (::chmod (folder.getChildFile (name).getFullPathName().toRawUTF8(), 0666), 0);
        }

        ASSERT_EQ (::chown (folder.getChildFile ("own.txt").getFullPathName().toRawUTF8(), fileAccessOtherUser, fileAccessOtherGroup), 0);
    }

    ASSERT_EQ (::chown (theirs.getFullPathName().toRawUTF8(), fileAccessOtherUser, fileAccessOtherGroup), 0);
    const std::vector<juce::File> targets { shared.getChildFile ("root's.txt"), shared.getChildFile ("own.txt"),
                                            theirs.getChildFile ("root's.txt"), theirs.getChildFile ("own.txt") };

    // Each target's three answers, then whether the system lets a file of the user's take its name.
    const auto lines = answersAsAnotherUserFor (targets);

    ASSERT_TRUE (lines.has_value()) << "the child could not run as the other user";
    ASSERT_EQ (lines->size(), 4 * static_cast<int> (targets.size())) << lines->joinIntoString ("\n");
    const auto refusal = "the file " + targets[0].getFullPathName() + " belongs to another user in the shared folder "
                       + shared.getFullPathName() + " (sticky), where only its owner, the folder's owner or root may replace it";

    for (int i = 0; i < static_cast<int> (targets.size()); ++i)
    {
        SCOPED_TRACE (targets[static_cast<std::size_t> (i)].getFullPathName());
        const auto expected = i == 0 ? refusal : juce::String();
        expectTheOneAnswer ({ (*lines)[4 * i], (*lines)[4 * i + 1], (*lines)[4 * i + 2] }, expected);
        EXPECT_EQ ((*lines)[4 * i + 3], i == 0 ? "refused by the system" : "replaced") << "the answer is the system's rule";
    }
}
