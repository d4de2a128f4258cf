#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "support/FreshSupportRootPerTest.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;

    ::testing::UnitTest::GetInstance()->listeners().Append (new vrex::test::FreshSupportRootPerTest());
    return RUN_ALL_TESTS();
}
