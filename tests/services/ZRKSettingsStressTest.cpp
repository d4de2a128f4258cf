// The settings as the instance's threads meet them: jobs read and store settings while the
// message thread reloads them from the file and changes them, as it does whenever an editor
// opens or a control moves. Run under AddressSanitizer and ThreadSanitizer.

#include <gtest/gtest.h>

#include "services/ZRKUpdateSettings.h"
#include "support/MessagePump.h"
#include "support/RequestFixtures.h"
#include "support/SettingsReadersInTheBackground.h"

namespace
{
    constexpr int settingsStressRounds = 300;
    constexpr int settingsStressMinimumReads = 100; // the readers must really have overlapped the changes
}

TEST (ZRKSettingsStress, JobsReadAndStoreSettingsWhileTheMessageThreadReloadsAndChangesThem)
{
    vrex::test::RequestServices services;
    ZRKGlobalInfo otherInstance (nullptr);

    {
        vrex::test::SettingsReadersInTheBackground readers (services);

        for (int round = 0; round < settingsStressRounds || readers.getRounds() < settingsStressMinimumReads; ++round)
        {
            vrex::test::changeSettingsAsTheMessageThreadDoes (services.settings, otherInstance, round);
            vrex::test::pumpWaitingMessages();
        }
    }

    // What the jobs stored reaches the tree and the file through the message thread.
    const auto stored = vrex::test::SettingsReadersInTheBackground::storedVersion;
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ZRKUpdateSettings::getLastKnownVersion (&services) == stored; }));
    EXPECT_EQ (services.settings.getTree()[ZRKUpdateSettings::lastKnownVersionId].toString(), stored);
    EXPECT_TRUE (services.settings.getSettingsFile().loadFileAsString().contains ("LAST_KNOWN_VERSION=\"" + stored + "\""));
}

TEST (ZRKSettingsStress, AValueStoredOffTheMessageThreadIsMadeThereAndReadersSeeItThen)
{
    vrex::test::RequestServices services;
    std::thread job ([&] { services.settings.setProperty ("FROM_A_JOB", 7); });
    job.join();

    // Not yet: the change waits for the message thread, which owns the tree.
    EXPECT_FALSE (services.settings.getTree().hasProperty ("FROM_A_JOB"));
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return static_cast<int> (services.settings.getProperty ("FROM_A_JOB", 0)) == 7; }));
    EXPECT_EQ (static_cast<int> (services.settings.getTree()["FROM_A_JOB"]), 7);
}
