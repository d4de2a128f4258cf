// Runs the built standalone application as a user's session does, and ends it as a logout or a
// closed terminal does.

#include <csignal>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

#include "ScratchDataHome.h"
#include "support/ChildProcesses.h"

extern char** environ;

namespace
{
    constexpr int standaloneStartTimeOutMs = 60000;
}

class StandaloneQuitSignal : public vrex::test::ScratchDataHome
{
protected:
    /** Starts the application with its home in the scratch folder (its ~/.config too); the child's id. */
    pid_t startApplication (const juce::File& home) const
    {
        std::vector<std::string> environment { "HOME=" + home.getFullPathName().toStdString() };

        for (auto** variable = environ; *variable != nullptr; ++variable)
            if (std::string (*variable).rfind ("HOME=", 0) != 0)
                environment.emplace_back (*variable);

        // Everything the child needs is made before the fork: after it, only exec.
        std::vector<char*> environmentPointers;

        for (auto& variable : environment)
            environmentPointers.push_back (variable.data());

        environmentPointers.push_back (nullptr);
        std::string program (VREX_STANDALONE_APP);
        char* const arguments[] { program.data(), nullptr };

        return vrex::test::startChildProcess ([&]
        {
            ::execve (program.c_str(), arguments, environmentPointers.data());
            return 127;
        });
    }

    /** True once the log shows the plug-in instance begun, which the application makes after taking up the signals. */
    bool waitForTheInstance() const
    {
        const auto log = productFile ("Logs/Vrex.log");
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (standaloneStartTimeOutMs);

        while (! log.loadFileAsString().contains ("BEGIN LOG"))
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return false;

            juce::Thread::sleep (20);
        }

        return true;
    }
};

TEST_F (StandaloneQuitSignal, SigtermAndSighupQuitTheApplicationAndSaveItsSettingsAsQuittingDoes)
{
    for (const auto signalNumber : { SIGTERM, SIGHUP })
    {
        SCOPED_TRACE (vrex::test::signalName (signalNumber));
        productFile ("Logs/Vrex.log").deleteFile();
        const auto home = folder.getChildFile ("home-" + juce::String (signalNumber));
        ASSERT_TRUE (home.createDirectory());

        const auto child = startApplication (home);
        ASSERT_GT (child, 0);
        ASSERT_TRUE (waitForTheInstance());
        ASSERT_EQ (::kill (child, signalNumber), 0);

        EXPECT_TRUE (vrex::test::exitedWithSuccess (vrex::test::waitForChildProcess (child, std::chrono::seconds (60))));

        // Read by the framework's own properties file, as the application's earlier versions did.
        const auto settingsFile = home.getChildFile (".config/Vrex.settings");
        ASSERT_TRUE (settingsFile.existsAsFile());
        juce::PropertiesFile settings (settingsFile, {});
        EXPECT_TRUE (settings.getValue ("filterState").isNotEmpty()) << "the plug-in's state, saved on quitting";
        EXPECT_TRUE (settings.containsKey ("windowX")) << "the window's place, saved when it closes";
        EXPECT_TRUE (productFile ("Logs/Vrex.log").loadFileAsString().contains ("END LOG")) << "the instance was deleted, not cut off";
    }
}
