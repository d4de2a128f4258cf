/*
 * Runs either one child body or the whole test suite, depending on the command line.
 */
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "support/ChildProcesses.h"
#include "support/FreshSupportRootPerTest.h"
#include "support/NoAudioThreadBreaches.h"
#include "support/SupportRootForChildren.h"

int main (int argc, char** argv)
{
    // Decided before GoogleTest reads the arguments, so a child process never registers the
    // listeners below.
    if (const auto childBody = vrex::test::findChildBodyCall (argc, argv))
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        vrex::test::SupportRootForChildren::takeUp();
        vrex::test::runChildBodyAndExit (*childBody);
    }

    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    // Provided ahead of the listeners and the tests.
    vrex::test::SupportRootForChildren::provide();

    ::testing::UnitTest::GetInstance()->listeners().Append (new vrex::test::FreshSupportRootPerTest());
    ::testing::UnitTest::GetInstance()->listeners().Append (new vrex::test::NoAudioThreadBreaches());
    return RUN_ALL_TESTS();
}
