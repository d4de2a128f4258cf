#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ZRKSessionState.h"
#include "services/ZRKAnalyticsManager.h"
#include "services/ZRKClock.h"
#include "support/RequestFixtures.h"

namespace vrex::test
{
    /** A wall-clock time in milliseconds where the manual clocks of the tests start. */
    inline constexpr juce::int64 startOfTest = 1765000000000;

    /** A clock the test moves by hand. */
    struct ManualClock : public ZRKClock
    {
        juce::int64 nowMs() override { return now; }
        juce::int64 now = startOfTest;
    };

    /** The request services with a session state, a loopback events endpoint and an analytics manager on a manual clock. */
    struct AnalyticsServices : public RequestServices
    {
        static constexpr const char* eventsPath = "/api/v2/events";

        AnalyticsServices()
        {
            session.applySessionDefaults();
            server.script (eventsPath, { LoopbackHttpServer::Answer::json ("{}") });
            analytics = std::make_unique<ZRKAnalyticsManager> (this, clock);
        }

        ~AnalyticsServices() override { analytics.reset(); }

        juce::AudioProcessor* getProcessor() override { return processor; }
        ZRKSessionState* getSessionState() override { return &session; }
        ZRKAnalyticsManagerInterface* getAnalyticsManager() override { return analytics.get(); }

        /** Waits for this many events and returns every body received, parsed. */
        std::vector<nlohmann::json> waitForEvents (int count)
        {
            EXPECT_TRUE (server.waitForRequestsTo (eventsPath, count));
            std::vector<nlohmann::json> bodies;

            for (const auto& request : server.getRequestsTo (eventsPath))
                bodies.push_back (nlohmann::json::parse (request.body.toStdString()));

            return bodies;
        }

        /** The bodies of the events of one name, in order of arrival (events of different names may overtake one another). */
        static std::vector<nlohmann::json> named (const std::vector<nlohmann::json>& bodies, const std::string& name)
        {
            std::vector<nlohmann::json> matching;

            for (const auto& body : bodies)
                if (body["event_name"] == name)
                    matching.push_back (body);

            return matching;
        }

        bool isNewSession() { return static_cast<bool> (session.getTree()[ZRKSessionState::isNewSessionId]); }

        /** The processor whose editor and plug-in format the manager sees; none unless a test sets one. */
        juce::AudioProcessor* processor = nullptr;
        ManualClock clock;
        ZRKSessionState session { this };
        std::unique_ptr<ZRKAnalyticsManager> analytics;
    };

}
