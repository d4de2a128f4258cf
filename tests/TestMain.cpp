#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "core/ZRKAudioThread.h"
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

    /** Fails the run when work that must never run on the audio thread ran there during a test (debug builds check it). */
    class NoAudioThreadBreaches : public ::testing::EmptyTestEventListener
    {
    public:
        void OnTestStart (const ::testing::TestInfo&) override { breachesBefore = ZRKAudioThread::getNumBreaches(); }

        void OnTestEnd (const ::testing::TestInfo& test) override
        {
            const auto breaches = ZRKAudioThread::getNumBreaches() - breachesBefore;

            if (breaches != 0)
                ADD_FAILURE() << test.test_suite_name() << "." << test.name() << ": " << breaches
                              << " call(s) that must not run on the audio thread ran there";
        }

    private:
        int breachesBefore = 0;
    };
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;

    ::testing::UnitTest::GetInstance()->listeners().Append (new FreshSupportRootPerTest());
    ::testing::UnitTest::GetInstance()->listeners().Append (new NoAudioThreadBreaches());
    return RUN_ALL_TESTS();
}
