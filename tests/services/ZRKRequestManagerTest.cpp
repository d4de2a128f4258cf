#include <gtest/gtest.h>

#include "services/ZRKDownloadRequest.h"
#include "support/MessagePump.h"
#include "support/RequestFixtures.h"

using vrex::test::LoopbackHttpServer;
using Answer = LoopbackHttpServer::Answer;

namespace
{
    /** A request that, like the analytics events, leaves the connection state alone and announces nothing. */
    struct BackgroundRequest : public ZRKRequestBase
    {
        explicit BackgroundRequest (ZRKProcessorInterface* services) : ZRKRequestBase ("Event Request", services, ZRKThreadPoolType::pool2)
        {
            affectsConnectionState = false;
        }

        bool isBackgroundRequest() override { return true; }
    };

    /** A download of a path of the fixture's server into its own temporary folder. */
    std::unique_ptr<ZRKDownloadRequest> makeDownload (vrex::test::RequestServices& services, const juce::String& path)
    {
        auto download = std::make_unique<ZRKDownloadRequest> ("Download Request", &services);
        download->initialize (services.server.getOrigin() + path, "Installer",
                              services.settings.getSettingsFile().getSiblingFile ("Updates").getChildFile ("file.bin"));
        return download;
    }
}

TEST (ZRKRequestManager, DerivesConnectionEvidenceFromOutcomes)
{
    using S = ZRKRequestStatus;
    const auto evidence = [] (S status, std::optional<int> code) { return ZRKRequestManager::getConnectionEvidence ({ status, code, {} }); };

    EXPECT_EQ (evidence (S::Success, 200), true);
    EXPECT_EQ (evidence (S::BadStatus, 503), false);
    EXPECT_EQ (evidence (S::BadStatus, 404), true);
    EXPECT_EQ (evidence (S::BadStatus, {}), true);
    EXPECT_EQ (evidence (S::NetworkFailure, {}), false);
    EXPECT_EQ (evidence (S::JSONParseFailure, {}), true);
    EXPECT_EQ (evidence (S::FileFailure, 503), false);
    EXPECT_EQ (evidence (S::FileFailure, {}), std::nullopt);
    EXPECT_EQ (evidence (S::EarlyTermination, {}), std::nullopt);
}

TEST (ZRKRequestManager, RaisesOneNoticePerLostConnectionAndClearsItWhenTheConnectionReturns)
{
    vrex::test::RequestServices services;
    services.server.script ("/ok", { Answer::text (200, "ok") });
    services.server.script ("/maintenance", { Answer::text (503, "later") });
    auto& network = *services.network;

    // A silent ping on a refused port: disconnected, no notice.
    auto ping = services.makeRequest ({});
    ping->url = vrex::test::makeRefusingOrigin() + "/api/v1/health";
    ping->suppressesConnectionIssues = true;
    ping->run();
    EXPECT_TRUE (services.requests.isConnectionStateKnown());
    EXPECT_FALSE (services.requests.isConnected());
    EXPECT_EQ (network.count ("NETWORK_CONNECTION_LOST"), 1);
    EXPECT_FALSE (services.issues.hasIssues());

    services.makeRequest ("/ok")->run();
    EXPECT_TRUE (services.requests.isConnected());
    EXPECT_EQ (network.count ("NETWORK_CONNECTION_GAINED"), 1);

    // A download answered 503 (and 503 again on its retry): maintenance, once.
    makeDownload (services, "/maintenance")->run();
    makeDownload (services, "/maintenance")->run();
    EXPECT_EQ (services.describeQueue(), "[Maintenance mode]");
    EXPECT_EQ (network.count ("NETWORK_CONNECTION_LOST"), 2);

    services.makeRequest ("/ok")->run();
    services.makeRequest ("/ok")->run();
    EXPECT_FALSE (services.issues.hasIssues());
    EXPECT_EQ (network.count ("NETWORK_CONNECTION_GAINED"), 2);

    // Downloads that cannot connect: one "Connection failed".
    const auto refusing = vrex::test::makeRefusingOrigin();

    for (int i = 0; i < 2; ++i)
    {
        auto download = makeDownload (services, {});
        download->url = refusing + "/file";
        download->run();
    }

    EXPECT_EQ (services.describeQueue(), "[Connection failed]");
    EXPECT_EQ (services.issues.getSelectedIssue()->getMessage(), "Please check your internet connection.");
}

TEST (ZRKRequestManager, RequestsThatDoNotCountLeaveTheStateAlone)
{
    vrex::test::RequestServices services;

    BackgroundRequest event (&services);
    event.url = vrex::test::makeRefusingOrigin() + "/v1/events";
    event.run();

    ZRKRequestBase fileFailure ("Test Request", &services);
    services.requests.onRequestCompleted (fileFailure, ZRKRequestResponse::make (ZRKRequestStatus::FileFailure, {}, {}));

    EXPECT_FALSE (services.requests.isConnectionStateKnown());
    EXPECT_FALSE (services.issues.hasIssues());
}

TEST (ZRKRequestManager, QueuesEachRequestOnceAndAnnouncesTheQueue)
{
    vrex::test::RequestServices services;
    services.server.script ("/ok", { Answer::text (200, "ok") });
    auto& network = *services.network;

    auto request = services.makeRequest ("/ok");
    EXPECT_EQ (services.requests.addRequest (request), request);
    EXPECT_EQ (services.requests.addRequest (request), request);
    EXPECT_EQ (services.requests.getNumQueuedRequests(), 1);

    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return network.count ("ALL_NETWORKING_REQUESTS_COMPLETED") == 1
                                                            && network.count ("NETWORK_CONNECTION_GAINED") == 1; }, 5000));
    // The connection news comes from the request's own thread through the message queue, so it may
    // arrive on either side of the queue's own messages; those keep their order.
    auto queueNews = network.names;
    queueNews.removeString ("NETWORK_CONNECTION_GAINED");
    EXPECT_EQ (network.count ("NETWORK_CONNECTION_GAINED"), 1);
    EXPECT_EQ (queueNews.joinIntoString (" "), "NETWORKING_REQUESTS_STARTED REQUEST_FINISHED ALL_NETWORKING_REQUESTS_COMPLETED");
    EXPECT_FALSE (services.requests.isRetiring());
    EXPECT_EQ (services.successes.load(), 1);

    // A background request alone announces no start, but its retirement all the same.
    network.names.clear();
    auto event = std::make_shared<BackgroundRequest> (&services);
    event->url = services.server.getOrigin() + "/ok";
    services.requests.addRequest (event);
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return network.count ("ALL_NETWORKING_REQUESTS_COMPLETED") == 1; }, 5000));
    EXPECT_EQ (network.names.joinIntoString (" "), "REQUEST_FINISHED ALL_NETWORKING_REQUESTS_COMPLETED");
}
