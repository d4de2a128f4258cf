/*
 * Runs a child process's body when the arguments ask for one; otherwise sets up GoogleTest, the
 * window manager atoms and JUCE, in that order, and runs the tests.
 */
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "support/ChildProcesses.h"
#include "support/ui/WindowManagerAtoms.h"

int main (int argc, char** argv)
{
    if (const auto childBody = vrex::test::findChildBodyCall (argc, argv))
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        vrex::test::runChildBodyAndExit (*childBody);
    }

    ::testing::InitGoogleTest (&argc, argv);
    vrex::test::ui::registerWindowManagerAtoms();
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
