/*
 * Starts GoogleTest and then JUCE's GUI, whose scoped object outlives the whole test run, and
 * returns the run's result as exit code.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/FreshSupportRootPerTest.h"
#include "support/ui/WindowManagerAtoms.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    vrex::test::ui::registerWindowManagerAtoms();
    const juce::ScopedJuceInitialiser_GUI juce;

    ::testing::UnitTest::GetInstance()->listeners().Append (new vrex::test::FreshSupportRootPerTest());
    return RUN_ALL_TESTS();
}
