#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "core/ZRKPaths.h"

namespace vrex::test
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
