/*
 * Saves a processor's state to a file and loads it back, then tries files that cannot or must not
 * be used. The fixture gives each test its own folder and processor; saving and loading go through
 * static functions that take both the processor and the file. For refused input the tests compare
 * the processor's complete state before and after, so that a load which fails halfway would show
 * up.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "plugin/VrexAudioProcessor.h"
#include "plugin/ZRKStandaloneStateFile.h"
#include "presets/ZRKStateXml.h"
#include "support/FailingFileWrites.h"
#include "support/FileModes.h"
#include "support/HostileXml.h"

namespace
{
    struct StateFileFixture
    {
        juce::TemporaryFile folder;
        juce::File file = folder.getFile().getChildFile ("Song.state");
        VrexAudioProcessor processor;
        // Refers into the processor, which therefore has to be declared above it. The tests move
        // this first parameter to make a change of state visible.
        juce::AudioProcessorParameter& parameter = *processor.getParameters()[0];

        // The temporary file supplies only an unused path, so the folder has to be created before
        // anything can be saved in it.
        StateFileFixture() { folder.getFile().createDirectory(); }
        ~StateFileFixture() { folder.getFile().deleteRecursively(); }

        // Asks the processor for its state afresh at each call, so two results can be compared
        // byte by byte.
        juce::MemoryBlock state()
        {
            juce::MemoryBlock bytes;
            processor.getStateInformation (bytes);
            return bytes;
        }
    };
}

TEST (ZRKStandaloneStateFile, ASavedStateLoadsBack)
{
    StateFileFixture f;
    f.parameter.setValueNotifyingHost (0.25f);
    ASSERT_TRUE (ZRKStandaloneStateFile::save (f.processor, f.file).wasOk());

    juce::MemoryBlock written;
    ASSERT_TRUE (f.file.loadFileAsData (written));
    EXPECT_EQ (written, f.state()) << "the file holds what a host is given";

    // Moves the parameter away from the saved value; otherwise the check below would pass even if
    // loading did nothing.
    f.parameter.setValueNotifyingHost (0.75f);
    ASSERT_TRUE (ZRKStandaloneStateFile::load (f.processor, f.file).wasOk());
    EXPECT_NEAR (f.parameter.getValue(), 0.25f, 1.0e-6f);
}

TEST (ZRKStandaloneStateFile, AFileTheUserMadeReadOnlyOrAFailedWriteLeavesTheOldFile)
{
    StateFileFixture f;
    // The old content is deliberately not a state, so finding this text again proves that neither
    // attempt wrote over it.
    ASSERT_TRUE (f.file.replaceWithText ("the user's own"));
    f.file.setReadOnly (true);

    const auto refused = ZRKStandaloneStateFile::save (f.processor, f.file);
    EXPECT_TRUE (refused.failed());
    EXPECT_TRUE (refused.getErrorMessage().contains ("read-only")) << refused.getErrorMessage();
    EXPECT_EQ (f.file.loadFileAsString(), "the user's own");
    EXPECT_EQ (vrex::test::modeOf (f.file), 0444);

    f.file.setReadOnly (false);
    // The write is refused by the system this time, not by the read-only check, which is why the
    // file is made writable first. A failed save returns 0, and that counts as success below.
    const auto status = vrex::test::runWhereNoFileCanGrow ([&] { return ZRKStandaloneStateFile::save (f.processor, f.file).failed() ? 0 : 1; });
    EXPECT_TRUE (vrex::test::exitedWithSuccess (status)) << "the failed write is reported";
    EXPECT_EQ (f.file.loadFileAsString(), "the user's own");
    EXPECT_EQ (f.folder.getFile().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
}

TEST (ZRKStandaloneStateFile, WhatCannotBeAStateFileIsRefusedWithItsReasonAndChangesNothing)
{
    StateFileFixture f;
    const auto before = f.state();
    const auto pipe = f.folder.getFile().getChildFile ("pipe.state");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto large = f.folder.getFile().getChildFile ("large.state");
    {
        // One byte over the limit is enough. The content is all zeros, and the expected reason is
        // the size, so the limit has to be applied before the content is judged.
        juce::MemoryBlock bytes (static_cast<size_t> (ZRKStandaloneStateFile::maxFileBytes + 1), true);
        ASSERT_TRUE (large.replaceWithData (bytes.getData(), bytes.getSize()));
    }

    const auto deep = f.folder.getFile().getChildFile ("deep.state");
    {
        // A parser that recurses into each element would need 30,000 nested calls for this text,
        // so its depth has to be found out before such a parser sees it.
        const auto bytes = vrex::test::HostileXml::binaryState (vrex::test::HostileXml::nested ("VREX", 30000));
        ASSERT_TRUE (deep.replaceWithData (bytes.getData(), bytes.getSize()));
    }
    const auto text = f.folder.getFile().getChildFile ("notes.state");
    ASSERT_TRUE (text.replaceWithText ("not a state"));

    // The reason is only a part of the expected message, because the full text may also hold a
    // path or further detail.
    struct Case { const char* name; juce::File file; const char* reason; };
    const Case cases[] {
        { "missing", f.folder.getFile().getChildFile ("none.state"), "no state file at" },
        { "a folder", f.folder.getFile(), "not a regular file" },
        { "a pipe", pipe, "not a regular file" },
        { "larger than any state", large, "is larger than" },
        { "a state nested 30,000 levels deep", deep, "holds no state the plug-in can load: it nests elements deeper than" },
        { "a text", text, "holds no state the plug-in can load" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto loaded = ZRKStandaloneStateFile::load (f.processor, c.file);
        EXPECT_TRUE (loaded.failed());
        EXPECT_TRUE (loaded.getErrorMessage().contains (c.reason)) << loaded.getErrorMessage();
        // Checked after each case, so a change of state is reported under the name of the file
        // that caused it.
        EXPECT_EQ (f.state(), before);
    }

    // One path serves all the cases below; each writes its own bytes over the previous ones.
    const auto hostile = f.folder.getFile().getChildFile ("hostile.state");

    for (const auto& c : vrex::test::HostileXml::allFor ("Vrex", static_cast<int> (ZRKStateXml::limits.maxBytes)))
    {
        SCOPED_TRACE (c.name);
        const auto bytes = vrex::test::HostileXml::binaryState (c.text);
        ASSERT_TRUE (hostile.replaceWithData (bytes.getData(), bytes.getSize()));

        const auto loaded = ZRKStandaloneStateFile::load (f.processor, hostile);
        EXPECT_TRUE (loaded.failed());
        EXPECT_EQ (f.state(), before);

        // The wording is checked for this case only. For the others it is enough that loading
        // fails and the state stays as it was.
        if (juce::String (c.name).contains ("lone lead byte"))
        {
            EXPECT_TRUE (loaded.getErrorMessage().contains ("holds no state the plug-in can load: it is not UTF-8 text")) << loaded.getErrorMessage();
        }
    }
}
