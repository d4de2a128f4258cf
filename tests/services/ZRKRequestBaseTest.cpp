#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <juce_cryptography/juce_cryptography.h>

#include "core/ZRKLogger.h"
#include "core/ZRKThreadPoolManager.h"
#include "plugin/VrexAudioProcessor.h"
#include "services/ZRKDownloadRequest.h"
#include "services/ZRKDownloadUpdateJob.h"
#include "services/ZRKRequestFailureReport.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"
#include "support/RequestFixtures.h"

using vrex::test::LoopbackHttpServer;
using Answer = LoopbackHttpServer::Answer;

namespace
{
    juce::MemoryBlock makeInstallerBytes()
    {
        juce::MemoryBlock bytes (100000);
        auto* data = static_cast<juce::uint8*> (bytes.getData());

        for (size_t i = 0; i < bytes.getSize(); ++i)
            data[i] = static_cast<juce::uint8> (i);

        return bytes;
    }

    /** Files left in a folder, temporaries included. */
    int countFiles (const juce::File& folder)
    {
        return folder.getNumberOfChildFiles (juce::File::findFiles, "*");
    }
}

TEST (ZRKRequestBase, SendsItsHeadersQueryAndBodyAndReportsSuccess)
{
    vrex::test::RequestServices services;
    services.server.script ("/api/echo", { Answer::json ("{\"ok\":true}") });

    auto request = services.makeRequest ("/api/echo");
    request->usePost = true;
    request->postData = "{\"a\":1}";
    request->contentType = "application/json";
    request->queryParameters.set ("product_version", "0.0.0");
    request->queryParameters.set ("Product_Version", "2.5.1"); // keys compare ignoring case
    const auto outcome = request->run();

    EXPECT_EQ (outcome.status, ZRKRequestStatus::Success);
    EXPECT_EQ (outcome.statusCode, 200);
    EXPECT_EQ (outcome.responseText, juce::String ("{\"ok\":true}"));
    EXPECT_EQ (services.successes.load(), 1);
    EXPECT_EQ (services.failures.load(), 0);

    const auto received = services.server.getRequestsTo ("/api/echo");
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (received[0].method, "POST");
    EXPECT_EQ (received[0].query, "product_version=2.5.1");
    EXPECT_EQ (received[0].body, "{\"a\":1}");
    EXPECT_EQ (received[0].headers["User-Agent"], "Halvorn Audio Client/Vrex/2.5.1");
    EXPECT_EQ (received[0].headers["X-Request-ID"], request->requestId);
    EXPECT_EQ (received[0].headers["Content-Type"], "application/json");
    EXPECT_EQ (request->requestId.length(), 36);
}

TEST (ZRKRequestBase, ClassifiesAnswersAndRetriesOnlyDownloadsOnce)
{
    struct Case
    {
        const char* name;
        std::vector<Answer> answers;
        bool download;
        ZRKRequestStatus status;
        std::optional<int> code;
        size_t requestsSent;
    };

    const Case cases[] {
        { "standard 503, no retry", { Answer::text (503, "down") }, false, ZRKRequestStatus::BadStatus, 503, 1 },
        { "standard 404", { Answer::text (404, "no") }, false, ZRKRequestStatus::BadStatus, 404, 1 },
        { "dropped connection", { Answer::dropped() }, false, ZRKRequestStatus::NetworkFailure, {}, 1 },
        { "download 503 then 200", { Answer::text (503, ""), Answer::bytes (makeInstallerBytes()) }, true, ZRKRequestStatus::Success, 200, 2 },
        { "download 503 twice", { Answer::text (503, "") }, true, ZRKRequestStatus::BadStatus, 503, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vrex::test::RequestServices services;
        services.server.script ("/file", c.answers);

        std::shared_ptr<ZRKRequestBase> request = services.makeRequest ("/file");

        if (c.download)
        {
            auto download = std::make_shared<ZRKDownloadRequest> ("Download Request", &services);
            download->initialize (services.server.getOrigin() + "/file", "Installer",
                                  juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vrex-download-case.bin"));
            request = download;
        }

        const auto outcome = request->run();
        EXPECT_EQ (outcome.status, c.status);
        EXPECT_EQ (outcome.statusCode, c.code);

        const auto received = services.server.getRequestsTo ("/file");
        ASSERT_EQ (received.size(), c.requestsSent);
        EXPECT_EQ (received.front().headers["X-Request-ID"], received.back().headers["X-Request-ID"]);
        EXPECT_EQ (request->hasRetried, c.requestsSent == 2);
        juce::File (request->targetFile).deleteFile();
    }
}

TEST (ZRKRequestBase, ARefusedPortOrAnInvalidHostGivesNetworkFailureWithoutCodeOrText)
{
    vrex::test::RequestServices services;

    for (const auto& address : { vrex::test::makeRefusingOrigin() + "/api/v1/health", juce::String ("https://api.halvorn.invalid/api/v1/health") })
    {
        SCOPED_TRACE (address);
        auto request = services.makeRequest ({});
        request->url = address;
        const auto outcome = request->run();

        EXPECT_EQ (outcome.status, ZRKRequestStatus::NetworkFailure);
        EXPECT_FALSE (outcome.statusCode.has_value());
        EXPECT_FALSE (outcome.responseText.has_value());
    }

    // A host under ".invalid" is a build without origins: nothing was meant to be sent, so no callback hears of a failure.
    EXPECT_EQ (services.failures.load(), 1);
}

namespace
{
    /**
        A loopback port whose listener takes no further connection: its queue of one is full, so the
        system drops every new connection request and a client's connect waits until it gives up.
    */
    class UnansweredLoopbackPort
    {
    public:
        UnansweredLoopbackPort()
        {
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
            socklen_t length = sizeof (address);

            const auto listening = ::bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0
                                && ::listen (listener, 0) == 0
                                && ::getsockname (listener, reinterpret_cast<sockaddr*> (&address), &length) == 0
                                && ::connect (filler, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
            EXPECT_TRUE (listening);
            port = ntohs (address.sin_port);
        }

        ~UnansweredLoopbackPort()
        {
            ::close (filler);
            ::close (listener);
        }

        juce::String getOrigin() const { return "http://127.0.0.1:" + juce::String (port); }

        /**
            True while a connection to the port has waited for the listener's answer long enough to
            have sent its request again (SYN_SENT with a retransmission in Linux's TCP table), so
            that the client no longer runs its short start-up timers.
        */
        bool hasConnectionWaitingAfterARetry() const
        {
            const juce::String synSent ("02");
            const auto remoteEnd = ":" + juce::String::toHexString (port).toUpperCase().paddedLeft ('0', 4);

            for (const auto& line : juce::StringArray::fromLines (juce::File ("/proc/net/tcp").loadFileAsString()))
            {
                auto fields = juce::StringArray::fromTokens (line, " ", {});
                fields.removeEmptyStrings();

                // sl, local address, remote address, state, queues, timer, retransmissions, ...
                if (fields.size() > 6 && fields[2].endsWith (remoteEnd) && fields[3] == synSent && fields[6].getHexValue32() > 0)
                    return true;
            }

            return false;
        }

    private:
        const int listener = ::socket (AF_INET, SOCK_STREAM, 0);
        const int filler = ::socket (AF_INET, SOCK_STREAM, 0);
        int port = 0;
    };
}

TEST (ZRKRequestBase, ARequestWaitingToConnectOrForAnAnswerStopsPromptlyWhenItsPoolsShutDown)
{
    // Left alone, either wait lasts until the 5 s connection time-out; a stop cuts it short.
    constexpr double promptStopMs = 2000.0;

    vrex::test::RequestServices services;
    services.server.script ("/stalled", { Answer::stalled() });
    const UnansweredLoopbackPort unanswered;

    struct StallCase
    {
        const char* name;
        juce::String url;
        std::function<bool()> isWaiting;
    };

    const StallCase cases[] {
        { "waiting for the answer", services.server.getOrigin() + "/stalled", [&] { return services.server.getRequestsTo ("/stalled").size() == 1; } },
        { "connecting", unanswered.getOrigin() + "/api/v1/health", [&] { return unanswered.hasConnectionWaitingAfterARetry(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ZRKThreadPoolManager pools (&services);
        auto request = services.makeRequest ({});
        request->url = c.url;
        pools.addJob (request, {}, {});
        ASSERT_TRUE (vrex::test::pumpMessagesUntil (c.isWaiting, 5000));

        const auto start = juce::Time::getMillisecondCounterHiRes();
        pools.shutDown();
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, promptStopMs);
        EXPECT_FALSE (pools.contains (request));
    }
}

TEST (ZRKRequestBase, AnAnswerBeyondTheSizeLimitIsRefused)
{
    vrex::test::RequestServices services;
    services.server.script ("/big", { Answer::text (200, juce::String::repeatedString ("x", 5000)) });

    auto request = services.makeRequest ("/big");
    request->maxResponseBytes = 4096;
    const auto outcome = request->run();

    EXPECT_EQ (outcome.status, ZRKRequestStatus::BadStatus);
    EXPECT_FALSE (outcome.responseText.has_value());
}

TEST (ZRKRequestBase, ADownloadIntoAnUnwritableFolderFailsWithoutSendingARequest)
{
    vrex::test::RequestServices services;
    services.server.script ("/file", { Answer::bytes (makeInstallerBytes()) });
    const juce::TemporaryFile folder;
    const vrex::test::ReadOnlyFolder locked (folder.getFile());

    ZRKDownloadRequest download ("Download Request", &services);
    download.initialize (services.server.getOrigin() + "/file", "Installer", folder.getFile().getChildFile ("Vrex v2.6.0.exe"));

    EXPECT_EQ (download.run().status, ZRKRequestStatus::PermissionsFailure);
    EXPECT_TRUE (services.server.getRequests().empty());
}

TEST (ZRKRequestBase, ADownloadKeepsOnlyACompleteCheckedAnswerFromItsOwnOrigin)
{
    const auto installer = makeInstallerBytes();
    const auto installerHash = juce::SHA256 (installer).toHexString();

    struct Case
    {
        const char* name;
        std::vector<Answer> answers;
        juce::String sha256;
        juce::int64 maxBytes;
        bool kept;

        /** A redirect to this address, "{origin}" standing for the server's origin, in place of the answers. */
        juce::String redirectTo {};
    };

    auto truncated = Answer::bytes (installer);
    truncated.announcedLength = static_cast<juce::int64> (installer.getSize()) + 1000;

    const Case cases[] {
        { "complete", { Answer::bytes (installer) }, installerHash, ZRKRequestBase::defaultMaxDownloadBytes, true },
        { "same-origin redirect", { Answer::redirect ("/file2") }, {}, ZRKRequestBase::defaultMaxDownloadBytes, true },
        { "redirect to another host", { Answer::redirect ("http://localhost:1/file") }, {}, ZRKRequestBase::defaultMaxDownloadBytes, false },
        { "hash mismatch", { Answer::bytes (installer) }, juce::String::repeatedString ("0", 64), ZRKRequestBase::defaultMaxDownloadBytes, false },
        { "over the size limit", { Answer::bytes (installer) }, {}, 1000, false },
        { "cut short", { truncated }, {}, ZRKRequestBase::defaultMaxDownloadBytes, false },
        // libcurl would connect to the host after "@", which is the server again: a disguise nonetheless.
        { "redirect behind a backslash and user information", {}, {}, ZRKRequestBase::defaultMaxDownloadBytes, false,
          "{origin}\\@127.0.0.1:{port}/file2" },
        { "redirect with user information", {}, {}, ZRKRequestBase::defaultMaxDownloadBytes, false, "http://user@127.0.0.1:{port}/file2" },
        { "redirect to a percent-encoded host", {}, {}, ZRKRequestBase::defaultMaxDownloadBytes, false, "http://127.0.0.%31:{port}/file2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vrex::test::RequestServices services;
        const auto origin = services.server.getOrigin();
        const auto port = origin.fromLastOccurrenceOf (":", false, false);
        services.server.script ("/file", c.redirectTo.isEmpty() ? c.answers
                                                                : std::vector<Answer> { Answer::redirect (c.redirectTo.replace ("{origin}", origin)
                                                                                                                      .replace ("{port}", port)) });
        services.server.script ("/file2", { Answer::bytes (installer) });
        const juce::TemporaryFile folder;
        folder.getFile().createDirectory();
        const auto target = folder.getFile().getChildFile ("Vrex v2.6.0.exe");

        ZRKDownloadRequest download ("Download Request", &services);
        download.initialize (services.server.getOrigin() + "/file", "Installer", target);
        download.expectedSha256 = c.sha256;
        download.maxDownloadBytes = c.maxBytes;
        const auto outcome = download.run();

        EXPECT_EQ (outcome.status == ZRKRequestStatus::Success, c.kept);
        EXPECT_EQ (target.existsAsFile(), c.kept);
        EXPECT_EQ (countFiles (folder.getFile()), c.kept ? 1 : 0);

        if (! c.kept)
        {
            EXPECT_TRUE (services.server.getRequestsTo ("/file2").empty()) << "a refused redirect was followed";
        }

        if (c.kept)
        {
            juce::MemoryBlock written;
            target.loadFileAsData (written);
            EXPECT_EQ (written, installer);
        }

        folder.getFile().deleteRecursively();
    }
}

TEST (ZRKRequestBase, ARefusedAddressIsNeverSentAndSaysNothingAboutTheConnection)
{
    vrex::test::RequestServices services;
    services.server.script ("/x.exe", { Answer::text (200, "installer") });
    const auto origin = services.server.getOrigin();

    for (const auto& address : { " " + origin + "/x.exe", origin + "/x.exe ", origin.replace ("127.0.0.1", "127.1") + "/x.exe",
                                 juce::String::fromUTF8 ("http://127.0.0.1\xef\xbc\x8e") + "/x.exe" })
    {
        for (const auto type : { ZRKRequestType::Standard, ZRKRequestType::Download })
        {
            SCOPED_TRACE (address + (type == ZRKRequestType::Download ? " (download)" : ""));
            const juce::TemporaryFile target;
            auto request = services.makeRequest ({});
            request->url = address;
            request->requestType = type;
            request->targetFile = target.getFile().getFullPathName();
            const auto outcome = request->run();

            EXPECT_TRUE (outcome.refusedAddress);
            EXPECT_EQ (outcome.status, ZRKRequestStatus::Unknown);
            EXPECT_FALSE (outcome.statusCode.has_value());
            EXPECT_FALSE (target.getFile().exists());
        }
    }

    EXPECT_TRUE (services.server.getRequestsTo ("/x.exe").empty());
    EXPECT_FALSE (services.requests.isConnectionStateKnown());
}

TEST (ZRKRequestBase, LogPrefixPadsTheNameAndShortensTheId)
{
    EXPECT_EQ (ZRKRequestBase::makeRequestLogPrefix ("0f3a9c2e-1111-4222-8333-444455556666", "Ping Test"),
               "[Ping Test-------------0f3a9c2e] ");
    EXPECT_EQ (ZRKRequestBase::makeRequestLogPrefix ("abc", "A Request Name Longer Than 22"), "[A Request Name Longer Than 22abc] ");
}

TEST (ZRKRequestResponse, NormalisesStatusAndCode)
{
    using S = ZRKRequestStatus;
    EXPECT_EQ (ZRKRequestResponse::make (S::Success, 404, {}).statusCode, 200);
    EXPECT_FALSE (ZRKRequestResponse::make (S::FileFailure, 200, {}).statusCode.has_value());
    EXPECT_EQ (ZRKRequestResponse::make (S::NetworkFailure, 503, {}).status, S::BadStatus);
    EXPECT_EQ (getRequestStatusName (static_cast<S> (8)), "UNKNOWN REASON");
    EXPECT_EQ (getRequestStatusName (S::JSONParseFailure), "JSONParseFailure");
}

TEST (ZRKRequestFailureReport, MasksCredentialsWhereverTheyAppear)
{
    ZRKRequestFailureReport::Details details;
    details.prefix = "[Event Request---------01234567] ";
    details.requestId = "01234567-aaaa";
    details.name = "Event Request";
    details.url = "https://events.halvorn.invalid/v1/events";
    details.headers = { "User-Agent: Halvorn Audio Client/Vrex/2.5.1", "Authorization: Bearer sekrit-1" };
    details.queryParameters.set ("apiToken", "sekrit-2");
    details.queryParameters.set ("Password", "sekrit-3");
    details.queryParameters.set ("product_version", "2.5.1");
    details.postData = "{\"api_token\":\"sekrit-4\",\"event\":\"open\"}";
    details.response = ZRKRequestResponse::make (ZRKRequestStatus::BadStatus, 503, juce::String ("down"));

    const auto report = ZRKRequestFailureReport::makeDetailedReport (details);

    EXPECT_FALSE (report.contains ("sekrit"));
    EXPECT_TRUE (report.contains ("\"apiToken\": \"[FILTERED]\""));
    EXPECT_TRUE (report.contains ("\"Password\": \"[FILTERED]\""));
    EXPECT_TRUE (report.contains ("\"product_version\": \"2.5.1\""));
    EXPECT_TRUE (report.contains ("Authorization: [FILTERED]"));
    EXPECT_TRUE (report.contains ("Status: \"BadStatus\" Code: 503\n"));
    EXPECT_TRUE (report.contains ("Response Text: down\n"));
    EXPECT_TRUE (report.startsWith (juce::String::repeatedString ("=", 61) + "\n==================  BEGIN REQUEST FAILURE  =================="));
    EXPECT_EQ (ZRKRequestFailureReport::makeSummary (details), "[Event Request---------01234567] request failed. status=BadStatus code=503");

    details.queryParameters.clear();
    details.response = ZRKRequestResponse::make (ZRKRequestStatus::NetworkFailure, {}, {});
    const auto empty = ZRKRequestFailureReport::makeDetailedReport (details);
    EXPECT_TRUE (empty.contains ("Query Parameters:\n{}\n"));
    EXPECT_TRUE (empty.contains ("Response Text: No response text.\n"));
}

TEST (ZRKRequestBase, TheFailureReportInTheLogFollowsTheLevelAndNeverShowsASecret)
{
    LoopbackHttpServer server;
    server.script ("/api/v1/health", { Answer::text (200, "ok") });
    server.script ("/down", { Answer::text (503, "down") });
    const vrex::test::ScopedServiceOrigin origin (server.getOrigin());

    // A whole instance, for its session log; its own start-up requests finish first.
    VrexAudioProcessor processor;
    auto& pools = dynamic_cast<ZRKThreadPoolManager&> (*processor.getThreadPoolManager());
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! pools.isReaperRunning(); }, 5000));
    auto& logger = *processor.getLogger();

    const auto sendWithToken = [&] (const juce::String& address)
    {
        ZRKRequestBase request ("Test Request", &processor);
        request.url = address;
        request.queryParameters.set ("apiToken", "sekrit-token");
        request.run();
    };

    logger.setLevel (ZRKLogger::debug);
    const vrex::test::LogFileTail detailed;
    sendWithToken (server.getOrigin() + "/down");
    const auto detailedText = juce::String (detailed.text());

    EXPECT_TRUE (detailedText.contains ("BEGIN REQUEST FAILURE")) << detailedText;
    EXPECT_TRUE (detailedText.contains ("\"apiToken\": \"[FILTERED]\""));
    EXPECT_FALSE (detailedText.contains ("sekrit"));
    EXPECT_EQ (server.getRequestsTo ("/down")[0].query, "apiToken=sekrit-token");

    // At INFO a failure is one WARN line; once the connection is known to be down, a network failure leaves no trace.
    logger.setLevel (ZRKLogger::info);
    sendWithToken (server.getOrigin() + "/api/v1/health");
    const vrex::test::LogFileTail summary;
    sendWithToken (vrex::test::makeRefusingOrigin() + "/down");
    sendWithToken (vrex::test::makeRefusingOrigin() + "/down");
    const auto lines = summary.linesOf (logger.getInstanceTag());

    ASSERT_EQ (lines.size(), 1u);
    EXPECT_EQ (lines[0].rfind ("[WARN ] [Test Request----------", 0), 0u);
    EXPECT_TRUE (juce::String (lines[0]).endsWith ("request failed. status=NetworkFailure"));
}

TEST (ZRKRequestBase, ARefusedAddressOrRedirectReachesTheLogWithoutItsQueryOrUserInformation)
{
    LoopbackHttpServer server;
    const auto port = server.getOrigin().fromLastOccurrenceOf (":", false, false);
    server.script ("/api/v1/health", { Answer::text (200, "ok") });
    server.script ("/file", { Answer::redirect ("http://user:sekrit-1@127.0.0.1:" + port + "/file2?X-Amz-Signature=sekrit-2") });
    server.script ("/api/v2/products/vrex/versions/latest",
                   { Answer::json ("{\"version\":\"2.6.0\",\"changelog\":\"\",\"last_forced_update_version\":\"0.0.0\","
                                   "\"download_url_win\":\"https://downloads.example.com/Vrex.exe?X-Amz-Signature=sekrit-3\"}") });
    const vrex::test::ScopedServiceOrigin origin (server.getOrigin());

    VrexAudioProcessor processor;
    auto& pools = dynamic_cast<ZRKThreadPoolManager&> (*processor.getThreadPoolManager());
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! pools.isReaperRunning(); }, 5000));
    processor.getLogger()->setLevel (ZRKLogger::debug);
    const vrex::test::LogFileTail tail;

    const juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    ZRKDownloadRequest download ("Download Request", &processor);
    download.initialize (server.getOrigin() + "/file?X-Amz-Signature=sekrit-4", "Installer", folder.getFile().getChildFile ("Vrex.exe"));
    EXPECT_NE (download.run().status, ZRKRequestStatus::Success);
    ZRKDownloadUpdateJob (&processor).runJob();

    const auto text = juce::String (tail.text());
    EXPECT_TRUE (text.contains ("redirect to another host refused: http://***@127.0.0.1:" + port + "/file2\n")) << text;
    EXPECT_TRUE (text.contains ("Installer address refused: https://downloads.example.com/Vrex.exe")) << text;
    EXPECT_TRUE (text.contains ("Endpoint: " + server.getOrigin() + "/file\n")) << text;
    EXPECT_FALSE (text.contains ("sekrit"));
    EXPECT_TRUE (server.getRequestsTo ("/file2").empty());
    folder.getFile().deleteRecursively();
}

TEST (ZRKRequestBase, WithoutServiceOriginsAnInstanceSaysOnceThatItsOnlinePartsAreOffAndLogsNoFailure)
{
    const vrex::test::LogFileTail tail;
    juce::String tag;

    {
        VrexAudioProcessor processor;
        tag = processor.getLogger()->getInstanceTag();
        processor.startUpdateCheck();
        auto& pools = dynamic_cast<ZRKThreadPoolManager&> (*processor.getThreadPoolManager());
        ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! pools.isReaperRunning(); }, 5000));
    }

    int offLines = 0;

    for (const auto& line : tail.linesOf (tag))
    {
        const juce::String text (line);
        offLines += text == "[INFO ] Online services are off: no service origin is configured" ? 1 : 0;
        EXPECT_FALSE (text.startsWith ("[WARN ]") || text.startsWith ("[ERROR]")) << line;
        EXPECT_FALSE (text.containsIgnoreCase ("fail")) << line;
    }

    EXPECT_EQ (offLines, 1);
}
