#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "core/ZRKPaths.h"

namespace
{
    /** Gives every test a support folder of its own, never the user's, so no setting leaks between tests. */
    class FreshSupportRootPerTest : public ::testing::EmptyTestEventListener
    {
    public:
        void OnTestStart (const ::testing::TestInfo&) override
        {
            root = std::make_unique<juce::TemporaryFile>();
            ZRKPaths::setApplicationDataFolderForTesting (root->getFile());
        }

        void OnTestEnd (const ::testing::TestInfo&) override
        {
            ZRKPaths::setApplicationDataFolderForTesting ({});
            root->getFile().deleteRecursively();
            root.reset();
        }

    private:
        std::unique_ptr<juce::TemporaryFile> root;
    };
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;

    ::testing::UnitTest::GetInstance()->listeners().Append (new FreshSupportRootPerTest());
    return RUN_ALL_TESTS();
}
