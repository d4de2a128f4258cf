#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "core/ZRKPaths.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;

    // Every unit test runs against a support folder of its own, never the user's.
    const juce::TemporaryFile supportRoot;
    ZRKPaths::setApplicationDataFolderForTesting (supportRoot.getFile());

    const auto result = RUN_ALL_TESTS();

    ZRKPaths::setApplicationDataFolderForTesting ({});
    supportRoot.getFile().deleteRecursively();
    return result;
}
