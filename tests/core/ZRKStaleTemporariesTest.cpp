/*
 * Checks which leftover files ZRKStaleTemporaries deletes and which it spares. Entries of many
 * kinds are planted and backdated, the folder is cleaned once, and both the disk and the returned
 * list are compared with what each case expects. The second test covers removeOnceFrom, which
 * cleans a given folder one time in a process. Age is set through makeOlder after the writing, as
 * a later write would make the entry new again.
 */
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "core/ZRKStaleTemporaries.h"

namespace
{
    /** Sets the entry's modification time (not following a link) the given time ago. */
    bool makeOlder (const juce::File& entry, juce::int64 ageMs)
    {
        // Whole seconds only, so the remainder is dropped and the entry ends up as much as a
        // second older than asked.
        const auto seconds = static_cast<time_t> ((juce::Time::currentTimeMillis() - ageMs) / 1000);
        // The first time is that of the last access, the second that of the last change to the
        // contents.
        const timespec times[2] { { seconds, 0 }, { seconds, 0 } };
        return ::utimensat (AT_FDCWD, entry.getFullPathName().toRawUTF8(), times, AT_SYMLINK_NOFOLLOW) == 0;
    }

    constexpr juce::int64 anHour = 60 * 60 * 1000;
}

TEST (ZRKStaleTemporaries, RemovesOnlyTheStaleTemporariesOfTheCheckedWriterThatBelongToTheUser)
{
    const auto folder = ZRKPaths::getProductFolder();
    // Outside the cleaned folder, and reached from it only through the links planted below.
    const auto outside = ZRKPaths::getApplicationDataFolder().getChildFile ("outside");
    const auto usersFile = outside.getChildFile ("notes.txt");
    constexpr uid_t otherUser = 65534;

    const auto plantFile = [] (const juce::File& file, juce::int64 ageMs)
    { return file.getParentDirectory().createDirectory() && file.replaceWithText ("partial") && makeOlder (file, ageMs); };
    ASSERT_TRUE (plantFile (usersFile, anHour));

    struct Case
    {
        const char* name;
        juce::File entry;
        // Makes the entry in its own way and returns false when that fails, so a case that was
        // never set up does not pass as spared.
        std::function<bool (const juce::File&)> plant;
        bool removed;
    };

    // The name that counts is .vrex-, eight lower-case letters or digits, then .tmp. The spared
    // entries whose names fit are held back by something else: too young, a second name of a file,
    // a link, a folder, or lying behind a linked folder. The second name shares the user's file
    // and so its age of an hour, which is why it is not backdated.
    std::vector<Case> cases {
        { "an old temporary", folder.getChildFile (".vrex-a1b2c3d4.tmp"), [&] (const juce::File& f) { return plantFile (f, anHour); }, true },
        { "an old temporary in a sub-folder", folder.getChildFile ("Presets/Pack/.vrex-0000zzzz.tmp"),
          [&] (const juce::File& f) { return plantFile (f, anHour); }, true },
        { "a temporary of a write that may be under way", folder.getChildFile (".vrex-young123.tmp"),
          [&] (const juce::File& f) { return plantFile (f, ZRKStaleTemporaries::staleAfterMs / 2); }, false },
        { "a name with capitals", folder.getChildFile (".vrex-A1B2C3D4.tmp"), [&] (const juce::File& f) { return plantFile (f, anHour); }, false },
        { "a longer name", folder.getChildFile (".vrex-kept-0123456789abcdef.tmp"), [&] (const juce::File& f) { return plantFile (f, anHour); }, false },
        { "a shorter name", folder.getChildFile (".vrex-abc.tmp"), [&] (const juce::File& f) { return plantFile (f, anHour); }, false },
        { "another program's name", folder.getChildFile ("vrex-a1b2c3d4.tmp"), [&] (const juce::File& f) { return plantFile (f, anHour); }, false },
        { "a second name of the user's file", folder.getChildFile (".vrex-hardlink.tmp"), [&] (const juce::File& f)
          { return ::link (usersFile.getFullPathName().toRawUTF8(), f.getFullPathName().toRawUTF8()) == 0; }, false },
        { "a link to the user's file", folder.getChildFile (".vrex-symlink1.tmp"), [&] (const juce::File& f)
          { return ::symlink (usersFile.getFullPathName().toRawUTF8(), f.getFullPathName().toRawUTF8()) == 0
                   && makeOlder (f, anHour); }, false },
        { "a folder", folder.getChildFile (".vrex-folder12.tmp"), [] (const juce::File& f) { return f.createDirectory().wasOk() && makeOlder (f, anHour); }, false },
        { "an old temporary in a linked folder", folder.getChildFile ("Linked/.vrex-abcdefgh.tmp"), [&] (const juce::File& f)
          { return plantFile (outside.getChildFile (f.getFileName()), anHour)
                   && ::symlink (outside.getFullPathName().toRawUTF8(), f.getParentDirectory().getFullPathName().toRawUTF8()) == 0; }, false },
    };

    // Only root can give a file to another user.
    if (::geteuid() == 0)
        cases.push_back ({ "another user's old temporary", folder.getChildFile (".vrex-theirs12.tmp"), [&] (const juce::File& f)
                           { return plantFile (f, anHour) && ::lchown (f.getFullPathName().toRawUTF8(), otherUser, otherUser) == 0; }, false });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (c.plant (c.entry));
    }

    const auto removed = ZRKStaleTemporaries::removeFrom (folder, true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        struct stat info {};
        // lstat looks at the entry itself, so a link counts as present by its own existence; a
        // nonzero result means the entry is gone.
        EXPECT_EQ (::lstat (c.entry.getFullPathName().toRawUTF8(), &info) != 0, c.removed);
        EXPECT_EQ (removed.contains (c.entry), c.removed);
    }

    EXPECT_EQ (usersFile.loadFileAsString(), "partial");
    EXPECT_TRUE (outside.getChildFile (".vrex-abcdefgh.tmp").existsAsFile()) << "a linked folder is not entered";
}

TEST (ZRKStaleTemporaries, AFolderIsCleanedOncePerProcessAndOnlyWhereAsked)
{
    const auto folder = ZRKPaths::getProductFolder();
    const auto first = folder.getChildFile (".vrex-first123.tmp");
    const auto inSubFolder = folder.getChildFile ("Logs/.vrex-nested12.tmp");

    for (const auto& file : { first, inSubFolder })
        ASSERT_TRUE (file.getParentDirectory().createDirectory() && file.replaceWithText ("partial") && makeOlder (file, anHour));

    EXPECT_EQ (ZRKStaleTemporaries::removeOnceFrom (folder, false), juce::Array<juce::File> { first });
    EXPECT_TRUE (inSubFolder.existsAsFile()) << "sub-folders are left unless asked for";

    const auto later = folder.getChildFile (".vrex-later123.tmp");
    ASSERT_TRUE (later.replaceWithText ("partial") && makeOlder (later, anHour));
    // Asking for sub-folders now makes no difference: the folder counts as done, so neither the
    // new file nor the nested one is removed.
    EXPECT_TRUE (ZRKStaleTemporaries::removeOnceFrom (folder, true).isEmpty()) << "this process cleaned the folder already";
    EXPECT_TRUE (later.existsAsFile());
}
