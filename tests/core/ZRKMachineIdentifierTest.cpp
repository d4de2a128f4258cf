/*
 * Checks the machine identifier, the first 12 hex digits of a SHA-256, for both sources of its
 * input: a machine-id file, or a random id kept in the global settings when no such file holds
 * one. The tests choose the source by swapping the process-wide list of files and by creating
 * ZRKGlobalInfo, whose constructor stores the random id when one is needed.
 */
#include <gtest/gtest.h>

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKMachineIdentifier.h"
#include "support/FakeProcessorInterface.h"

namespace
{
    /** Machine-id files the test chooses, while it lives. */
    struct ScopedSystemIdFiles
    {
        explicit ScopedSystemIdFiles (const juce::Array<juce::File>& files) { ZRKMachineIdentifier::setSystemIdFilesForTesting (files); }
        // The list is shared by the whole process, so it must not outlive the test.
        ~ScopedSystemIdFiles() { ZRKMachineIdentifier::setSystemIdFilesForTesting ({}); }
    };

    const juce::File missingFile ("/nonexistent/machine-id");
}

TEST (ZRKMachineIdentifier, IsTheStartOfTheSha256OfTheDeviceId)
{
    // Digests of the FIPS 180-2 examples: "" and "abc".
    EXPECT_EQ (ZRKMachineIdentifier::makeFromDeviceId ({}), "e3b0c44298fc");
    EXPECT_EQ (ZRKMachineIdentifier::makeFromDeviceId ("abc"), "ba7816bf8f01");
}

TEST (ZRKMachineIdentifier, ReadsTheFirstMachineIdFileThatHoldsAnId)
{
    const juce::TemporaryFile empty, second;
    // White space alone counts as no id, so the search goes on to the next file. The line feed
    // after abc is dropped too, as the result is the digest of "abc".
    empty.getFile().replaceWithText ("  \n");
    second.getFile().replaceWithText ("abc\n");
    const ScopedSystemIdFiles files (juce::Array<juce::File> { missingFile, empty.getFile(), second.getFile() });

    EXPECT_EQ (getMachineIdentifier(), "ba7816bf8f01");
    EXPECT_EQ (getMachineIdentifier(), getMachineIdentifier());
}

TEST (ZRKMachineIdentifier, TheSystemsOwnIdGivesTwelveLowerCaseHexDigits)
{
    const auto identifier = getMachineIdentifier();
    EXPECT_EQ (identifier.length(), ZRKMachineIdentifier::length);
    EXPECT_TRUE (identifier.containsOnly ("0123456789abcdef")) << identifier;
}

TEST (ZRKMachineIdentifier, AMachineWithoutASystemIdKeepsARandomIdInTheGlobalSettings)
{
    const ScopedSystemIdFiles files (juce::Array<juce::File> { missingFile });
    EXPECT_EQ (getMachineIdentifier(), "e3b0c44298fc") << "no id anywhere yet";

    vrex::test::FakeProcessorInterface owner;
    juce::String storedId, identifier;

    {
        // The constructor stores the id. The block then ends, so that the later instance has to
        // find it in the saved settings.
        const ZRKGlobalInfo settings (&owner);
        storedId = settings.getProperty (ZRKGlobalInfo::fallbackMachineIdId, {}).toString();
        identifier = getMachineIdentifier();
    }

    EXPECT_EQ (storedId.length(), 32);
    EXPECT_EQ (identifier, ZRKMachineIdentifier::makeFromDeviceId (storedId));

    // Later instances find the same id.
    const ZRKGlobalInfo later (&owner);
    EXPECT_EQ (later.getProperty (ZRKGlobalInfo::fallbackMachineIdId, {}).toString(), storedId);
    EXPECT_EQ (getMachineIdentifier(), identifier);
}

TEST (ZRKMachineIdentifier, AMachineWithASystemIdStoresNoRandomOne)
{
    vrex::test::FakeProcessorInterface owner;
    ZRKGlobalInfo settings (&owner);
    // The check below means something only on a machine that has an id of its own.
    ASSERT_TRUE (ZRKMachineIdentifier::readSystemMachineId().isNotEmpty());
    EXPECT_FALSE (settings.getTree().hasProperty (ZRKGlobalInfo::fallbackMachineIdId));
}
