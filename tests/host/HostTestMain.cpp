#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "support/ui/WindowManagerAtoms.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    vrex::test::ui::registerWindowManagerAtoms();
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
