#pragma once

#include <cstdlib>

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /**
        A test fixture that points the plug-in's support folder (XDG_DATA_HOME) at a fresh scratch
        folder for the test, so the settings it reads and the log it writes are the test's own.
    */
    class ScratchDataHome : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            previous = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("vrex-host-test-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
            ASSERT_TRUE (folder.createDirectory());
            ::setenv ("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1);
        }

        void TearDown() override
        {
            if (previous.isEmpty())
                ::unsetenv ("XDG_DATA_HOME");
            else
                ::setenv ("XDG_DATA_HOME", previous.toRawUTF8(), 1);

            folder.deleteRecursively();
        }

        /** A file of the product's support folder ("Halvorn/Vrex"). */
        juce::File productFile (const juce::String& relativePath) const { return folder.getChildFile ("Halvorn/Vrex").getChildFile (relativePath); }

        juce::String previous;
        juce::File folder;
    };
}
