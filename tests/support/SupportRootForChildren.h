#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ZRKPaths.h"
#include "support/ChildProcesses.h"

namespace vrex::test
{
    /**
        Hands the support folder a test is using to the child bodies it starts: the parent names
        it in their environment, and a child takes it up before its body runs, so both read and
        write the same settings, presets and log.
    */
    struct SupportRootForChildren
    {
        static constexpr const char* variable = "VREX_TEST_SUPPORT_ROOT";

        /** In the parent: every child body started from now on gets the support folder in use at its start. */
        static void provide()
        {
            provideChildBodyEnvironment ([]
            {
                return std::vector<std::string> { std::string (variable) + "=" + ZRKPaths::getApplicationDataFolder().getFullPathName().toStdString() };
            });
        }

        /** In a child body's program: uses the folder its parent named. */
        static void takeUp()
        {
            if (const auto* root = std::getenv (variable); root != nullptr && *root != 0)
                ZRKPaths::setApplicationDataFolderForTesting (juce::File (juce::String::fromUTF8 (root)));
        }
    };
}
