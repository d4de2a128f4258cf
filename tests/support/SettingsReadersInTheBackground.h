#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "services/ZRKEventRequest.h"
#include "services/ZRKServiceOrigins.h"
#include "services/ZRKUpdateSettings.h"

namespace vrex::test
{
    /**
        Background threads that do, in a loop, what the instance's jobs do with the settings: the
        update check reads the service origin and the stored versions and stores what the server
        answered; an analytics event reads the staging switch as it is made. They run until the
        object goes, which waits for them.
    */
    class SettingsReadersInTheBackground
    {
    public:
        /** The version the update-check readers store on every round. */
        static inline const juce::String storedVersion = "9.9.9";

        explicit SettingsReadersInTheBackground (ZRKProcessorInterface& processorToRead)
            : processor (processorToRead)
        {
            threads.emplace_back ([this] { _loop ([this] { _readLikeTheUpdateCheck(); }); });
            threads.emplace_back ([this] { _loop ([this] { _readLikeAnAnalyticsEvent(); }); });
        }

        ~SettingsReadersInTheBackground()
        {
            running = false;

            for (auto& thread : threads)
                thread.join();
        }

        /** Rounds completed by all threads together. */
        int getRounds() const noexcept { return rounds.load(); }

    private:
        template <typename Round>
        void _loop (Round round)
        {
            while (running)
            {
                round();
                ++rounds;
            }
        }

        void _readLikeTheUpdateCheck()
        {
            using namespace ZRKUpdateSettings;
            const auto origin = ZRKServiceOrigins::getApiOrigin (&processor);
            const auto known = getLastKnownVersion (&processor);
            const auto forced = getLastForcedVersion (&processor);
            juce::ignoreUnused (origin, known, forced);

            // A job stores the answer once; storing on every round would only flood the message queue.
            if (updateCheckRounds++ % roundsPerStoredAnswer == 0)
                setVersionPreference (&processor, lastKnownVersionId, storedVersion);
        }

        void _readLikeAnAnalyticsEvent()
        {
            const ZRKEventRequest event (&processor, "session_start", nlohmann::json::object());
            const auto allOff = ZRKServiceOrigins::areAllServicesOff (&processor);
            const auto devFeature = processor.getGlobalInfo()->getDevFeature ("STRESS_FEATURE");
            juce::ignoreUnused (allOff, devFeature);
        }

        static constexpr int roundsPerStoredAnswer = 64;

        ZRKProcessorInterface& processor;
        int updateCheckRounds = 0; // the update-check thread's own
        std::atomic<bool> running { true };
        std::atomic<int> rounds { 0 };
        std::vector<std::thread> threads;
    };

    /**
        One round of what the message thread does to the settings: reloads them from the file (as
        every editor does when it opens), changes values through the interface and through the
        tree as controls do, and lets another instance write the file in between.
    */
    inline void changeSettingsAsTheMessageThreadDoes (ZRKGlobalInfoInterface& settings, ZRKGlobalInfoInterface& otherInstance, int round)
    {
        settings.loadFromFile();
        settings.setProperty ("POINT_TO_STAGING", round % 2 == 0);
        settings.getTree().setProperty ("STRESS_ROUND", round, nullptr);
        settings.getTree().getOrCreateChildWithName ("STRESS_CHILD", nullptr).setProperty ("ROUND", round, nullptr);
        otherInstance.setProperty ("OTHER_INSTANCE_ROUND", round);
        settings.loadFromFile();
        settings.getTree().removeChild (settings.getTree().getChildWithName ("STRESS_CHILD"), nullptr);
    }
}
