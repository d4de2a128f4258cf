/*
 * Drives the installer download against a loopback HTTP server. The latest-version answer supplies
 * the download address and optionally a hash, the transfer follows that address, and the outcome
 * is read from the version folder, the issue queue and the recorded network messages. Tests that
 * need just the outcome run the job directly through runDownload. Those about progress, retrying
 * or stopping start it from an issue's button or through the pool, and then pump messages or wait
 * for the server to see the request. The server's answers have to be scripted before the job
 * starts.
 */
#include <gtest/gtest.h>

#include <juce_cryptography/juce_cryptography.h>

#include "services/ZRKCheckForUpdateJob.h"
#include "services/ZRKDownloadNewVersionIssue.h"
#include "services/ZRKDownloadUpdateJob.h"
#include "services/ZRKInstallNewVersionIssue.h"
#include "services/ZRKUpdateSettings.h"
#include "support/MessagePump.h"
#include "support/RequestFixtures.h"

using vrex::test::LoopbackHttpServer;
using Answer = LoopbackHttpServer::Answer;

namespace
{
    const juce::String downloadUpdateJobLatestPath = "/api/v2/products/vrex/versions/latest";

    juce::MemoryBlock installerBytes()
    {
        const juce::String text = juce::String::repeatedString ("installer ", 5000);
        // The block copies the bytes, so it stays valid after `text` is gone. The count leaves out
        // the terminating null: 10 characters times 5000 give 50,000 bytes.
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    // An empty hash leaves the sha256 field out, so there is nothing to compare the file with. The
    // forced version is written even when nothing is forced, as 0.0.0, which lies below any
    // version used here.
    juce::String downloadUpdateJobMakeAnswer (const juce::String& downloadUrl, const juce::String& sha256, const juce::String& forced = "0.0.0")
    {
        return "{\"version\":\"2.6.0\",\"changelog\":\"\",\"last_forced_update_version\":\"" + forced
             + "\",\"download_url_win\":\"" + downloadUrl + "\"" + (sha256.isNotEmpty() ? ",\"sha256\":\"" + sha256 + "\"" : juce::String()) + "}";
    }

    // Scripts the latest-version answer only. The caller has to script the installer's path
    // beforehand, because the transfer happens within this call.
    void runDownload (vrex::test::RequestServices& services, const juce::String& answer)
    {
        services.server.script (downloadUpdateJobLatestPath, { Answer::json (answer) });
        ZRKDownloadUpdateJob (&services).runJob();
    }

    /** Runs the action of the button with this label on the selected issue and removes the issue when the action says so. */
    void press (vrex::test::RequestServices& services, const juce::String& label)
    {
        // Holding the shared pointer keeps the issue alive while its own action changes the queue.
        auto issue = services.issues.getSelectedIssue();
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_NE (issue, nullptr);

        // A label that no button carries does nothing and raises no failure, so callers look at
        // the queue or the message afterwards.
        for (const auto& button : issue->getButtonDescriptions())
            if (button.label == label && button.action())
                services.issues.removeIssue (issue);
    }
}

TEST (ZRKDownloadUpdateJob, TheInstallerLandsInItsVersionFolderAfterAPassingCheck)
{
    vrex::test::RequestServices services;
    const auto bytes = installerBytes();
    // The first request gets the 503 and the second the bytes, so this passes only if the job
    // tries again by itself.
    services.server.script ("/files/vrex.exe", { Answer::text (503, "busy"), Answer::bytes (bytes) });

    runDownload (services, downloadUpdateJobMakeAnswer (services.server.getOrigin() + "/files/vrex.exe", juce::SHA256 (bytes).toHexString()));

    const auto installer = ZRKUpdateSettings::getInstallerFile ("2.6.0");
    juce::MemoryBlock written;
    ASSERT_TRUE (installer.loadFileAsData (written));
    EXPECT_EQ (written, bytes);
    // A single file means that no temporary download file was left beside the installer.
    EXPECT_EQ (installer.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
    // The retry belongs to the same download: two requests reach the server, but the start is
    // announced once.
    EXPECT_EQ (services.network->count ("INSTALLER_DOWNLOAD_STARTED"), 1);
    EXPECT_EQ (services.network->count ("INSTALLER_DOWNLOAD_FINISHED"), 1);
    EXPECT_EQ (services.server.getRequestsTo ("/files/vrex.exe").size(), 2u);

    auto issue = services.issues.getSelectedIssue();
    ASSERT_NE (dynamic_cast<ZRKIssues::InstallNewVersion*> (issue.get()), nullptr);
    EXPECT_EQ (issue->getTitle(), "New update available");

    // On disk already: no second transfer, the install issue at once.
    runDownload (services, downloadUpdateJobMakeAnswer (services.server.getOrigin() + "/files/vrex.exe", {}));
    EXPECT_EQ (services.server.getRequestsTo ("/files/vrex.exe").size(), 2u);
    EXPECT_EQ (services.network->count ("INSTALLER_DOWNLOAD_STARTED"), 1);
    // The finish is announced again although nothing was transferred. That makes two finishes for
    // one start, so the two messages cannot be counted as pairs.
    EXPECT_EQ (services.network->count ("INSTALLER_DOWNLOAD_FINISHED"), 2);
}

TEST (ZRKDownloadUpdateJob, AnUntrustedOrUncheckedInstallerLeavesNothingBehind)
{
    const auto bytes = installerBytes();

    // `path` is joined to the server's origin, which is known only once the services exist inside
    // the loop. When it is empty, `absoluteUrl` is used as it stands.
    struct Case
    {
        const char* name;
        juce::String path;
        juce::String absoluteUrl;
        juce::String sha256;
    };

    auto truncated = Answer::bytes (bytes);
    // Announces 100,000 bytes and sends 50,000, so the connection ends before the promised length
    // is reached.
    truncated.announcedLength = static_cast<juce::int64> (bytes.getSize()) * 2;

    // The first two cases fail on the address itself. The other three start from the server's own
    // origin, which the job accepts, and fail later. The wrong hash is "ab" 32 times: 64 hex
    // digits, the right length for SHA-256, so it is the comparison that fails and not the format.
    const Case cases[] {
        { "not https", {}, "http://downloads.halvorn.invalid/vrex.exe", {} },
        { "another host", {}, "https://downloads.example.com/vrex.exe", {} },
        { "redirect to another host", "/redirect", {}, {} },
        { "hash mismatch", "/files/vrex.exe", {}, juce::String::repeatedString ("ab", 32) },
        { "size mismatch", "/truncated", {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vrex::test::RequestServices services;
        services.server.script ("/files/vrex.exe", { Answer::bytes (bytes) });
        // Takes the port from the end of the origin and puts the host name localhost in front of
        // it. The target is the same server and a complete installer, so following the redirect
        // would succeed; the changed host name is what has to stop it.
        services.server.script ("/redirect", { Answer::redirect ("http://localhost:" + services.server.getOrigin().fromLastOccurrenceOf (":", false, false) + "/files/vrex.exe") });
        services.server.script ("/truncated", { truncated });

        runDownload (services, downloadUpdateJobMakeAnswer (c.path.isNotEmpty() ? services.server.getOrigin() + c.path : c.absoluteUrl, c.sha256));

        const auto versionFolder = ZRKUpdateSettings::getInstallerFile ("2.6.0").getParentDirectory();
        // Temporary files count here as well. A folder that was never created also gives 0.
        EXPECT_EQ (versionFolder.getNumberOfChildFiles (juce::File::findFiles), 0);
        EXPECT_EQ (services.network->count ("INSTALLER_DOWNLOAD_FINISHED"), 0);

        // A transfer that broke off reads as a lost connection, and may say so; nothing offers an installation.
        for (const auto& issue : services.issues.getIssues())
            EXPECT_EQ (dynamic_cast<ZRKIssues::InstallNewVersion*> (issue.get()), nullptr) << issue->getTitle();
    }
}

TEST (ZRKDownloadUpdateJob, AnInstallerAnswered503IsReportedOnceAsMaintenance)
{
    vrex::test::RequestServices services;
    // No installer is scripted to follow the 503, so trying again does not help and the job has to
    // give up.
    services.server.script ("/files/vrex.exe", { Answer::text (503, "maintenance") });

    runDownload (services, downloadUpdateJobMakeAnswer (services.server.getOrigin() + "/files/vrex.exe", {}));

    // The whole queue is compared, so a second notice about the same failure would show up here.
    EXPECT_EQ (services.describeQueue(), "[Download failed]");
    EXPECT_EQ (services.issues.getSelectedIssue()->getMessage(), "The update server is down for maintenance. Please try again later.");
    // The order matters: the answered version request counts as a gained connection, then the
    // download starts, and the 503 ends it as a lost connection. No finish is announced.
    EXPECT_EQ (services.network->names.joinIntoString (" "), "NETWORK_CONNECTION_GAINED INSTALLER_DOWNLOAD_STARTED NETWORK_CONNECTION_LOST");

    // Not forced: the user may put it aside.
    std::vector<juce::String> labels;

    for (const auto& button : services.issues.getSelectedIssue()->getButtonDescriptions())
        labels.push_back (button.label);

    EXPECT_EQ (labels, (std::vector<juce::String> { "Dismiss", "Retry" }));
    EXPECT_FALSE (services.issues.getSelectedIssue()->isBlocking());
}

TEST (ZRKDownloadUpdateJob, AFailedForcedDownloadEndsInAFailureNoticeWhoseRetryStartsItAgain)
{
    const auto bytes = installerBytes();
    auto truncated = Answer::bytes (bytes);
    truncated.announcedLength = static_cast<juce::int64> (bytes.getSize()) * 2;

    const juce::String connectionText = "The update could not be downloaded. Please check your internet connection.";

    struct Case
    {
        const char* name;
        // Used for the first attempt; a good answer takes over before "Retry" is pressed.
        std::vector<Answer> installerAnswers;
        juce::String downloadUrl; // "{origin}" stands for the server's origin
        juce::String sha256;
        juce::String message;
    };

    // The expected texts separate the causes. A transfer cut short reads like a dropped
    // connection, while a hash mismatch, where the announced bytes did arrive, has a text of its
    // own.
    const Case cases[] {
        { "network error", { Answer::dropped() }, "{origin}/files/vrex.exe", {}, connectionText },
        { "503 twice", { Answer::text (503, "busy") }, "{origin}/files/vrex.exe", {},
          "The update server is down for maintenance. Please try again later." },
        { "size mismatch", { truncated }, "{origin}/files/vrex.exe", {}, connectionText },
        { "hash mismatch", { Answer::bytes (bytes) }, "{origin}/files/vrex.exe", juce::String::repeatedString ("ab", 32),
          "The installer did not arrive complete and intact. Please try again." },
        { "refused address", { Answer::bytes (bytes) }, "https://downloads.example.com/vrex.exe", {},
          "The installer's download address was not accepted. Please try again later." },
        // Taken once as trusted, then refused by the transfer as a network failure.
        { "address with a leading space", { Answer::bytes (bytes) }, " {origin}/files/vrex.exe", {},
          "The installer's download address was not accepted. Please try again later." },
        { "address with a trailing space", { Answer::bytes (bytes) }, "{origin}/files/vrex.exe ", {},
          "The installer's download address was not accepted. Please try again later." },
        { "no download address", { Answer::bytes (bytes) }, {}, {}, "The update information could not be read. Please try again later." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vrex::test::RequestServices services;
        const auto origin = services.server.getOrigin();
        // Written out by hand because downloadUpdateJobMakeAnswer puts in the address field even
        // when it is empty, and this case needs the field to be missing.
        const auto withoutAddress = "{\"version\":\"2.6.0\",\"changelog\":\"\",\"last_forced_update_version\":\"2.6.0\"}";
        services.server.script ("/files/vrex.exe", c.installerAnswers);
        services.server.script (downloadUpdateJobLatestPath, { Answer::json (c.downloadUrl.isEmpty() ? juce::String (withoutAddress)
                                                                                    : downloadUpdateJobMakeAnswer (c.downloadUrl.replace ("{origin}", origin), c.sha256, "2.6.0")) });

        // Queues the forced offer directly, so no update check has to run first.
        services.issues.addIssue (std::make_shared<ZRKIssues::DownloadNewVersion> (&services, "2.6.0", true), true, true);
        press (services, "Download");
        // No messages have been pumped yet, so the progress notice must be in place by the time
        // the button's action returns.
        ASSERT_EQ (services.describeQueue(), "[Download in progress]");

        // Never the blocking notice alone: the failure takes its place, and says why.
        ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return services.describeQueue() == "[Download failed]"; }, 10000))
            << services.describeQueue();
        auto notice = services.issues.getSelectedIssue();
        EXPECT_EQ (notice->getMessage(), c.message);
        // "Retry" stands alone because a forced update cannot be put aside; an optional one also
        // offers "Dismiss".
        ASSERT_EQ (notice->getButtonDescriptions().size(), 1u);
        EXPECT_EQ (notice->getButtonDescriptions()[0].label, "Retry");
        EXPECT_EQ (services.network->count ("INSTALLER_DOWNLOAD_FINISHED"), 0);

        // The server is back: "Retry" shows the progress again and ends with the installer.
        services.server.script ("/files/vrex.exe", { Answer::bytes (bytes) });
        // The version answer is replaced too, since some cases fail through its address or its
        // hash. The new one has a good address and no hash.
        services.server.script (downloadUpdateJobLatestPath, { Answer::json (downloadUpdateJobMakeAnswer (origin + "/files/vrex.exe", {}, "2.6.0")) });
        press (services, "Retry");
        EXPECT_EQ (services.describeQueue(), "[Download in progress]");
        ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return services.describeQueue() == "[Update required]"; }, 10000))
            << services.describeQueue();
        // An installer on disk lets a download finish without a transfer, which would keep the
        // next case from failing as it should.
        ASSERT_TRUE (ZRKUpdateSettings::getInstallerFile ("2.6.0").deleteFile());
    }
}

TEST (ZRKDownloadUpdateJob, AnUpdateCheckOfAnotherInstanceLeavesARunningDownloadIntact)
{
    vrex::test::RequestServices downloading;
    // A stalled answer keeps the transfer open, so the temporary file stays in use while the other
    // instance runs its check.
    downloading.server.script ("/files/vrex.exe", { Answer::stalled() });
    downloading.server.script (downloadUpdateJobLatestPath, { Answer::json (downloadUpdateJobMakeAnswer (downloading.server.getOrigin() + "/files/vrex.exe", {})) });
    // The pool is needed here: run directly, the job would block this thread on the stalled
    // transfer.
    downloading.pools->addJob (std::make_shared<ZRKDownloadUpdateJob> (&downloading), {}, {});
    ASSERT_TRUE (downloading.server.waitForRequestsTo ("/files/vrex.exe", 1));

    const auto installer = ZRKUpdateSettings::getInstallerFile ("2.6.0");
    const auto versionFolder = installer.getParentDirectory();
    // Relies on the job having created its temporary file by the time the server sees the
    // installer request. The file lies in the same folder as the finished installer, where the
    // update check cleans up.
    const auto running = versionFolder.findChildFiles (juce::File::findFiles, false, ".vrex-*.tmp");
    ASSERT_EQ (running.size(), 1);

    // What a download that died long ago left behind goes.
    const auto abandoned = versionFolder.getChildFile (".vrex-0badcafe.tmp");
    ASSERT_TRUE (abandoned.replaceWithText ("part"));
    // Both temporary files match the same name pattern. Moving this one an hour back makes it
    // stale, while the running download's file is still fresh.
    ASSERT_TRUE (abandoned.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));

    {
        // The inner block ends the second instance before the files are examined, so its teardown
        // must leave the running download alone too.
        vrex::test::RequestServices checking;
        checking.server.script (downloadUpdateJobLatestPath, { Answer::json (downloadUpdateJobMakeAnswer (checking.server.getOrigin() + "/files/vrex.exe", {})) });
        ZRKCheckForUpdateJob (&checking).runJob();
        EXPECT_EQ (checking.describeQueue(), "[New update available]");
    }

    EXPECT_TRUE (running.getFirst().existsAsFile());
    EXPECT_FALSE (abandoned.exists());
    // Stops the stalled transfer while its server and services still exist.
    downloading.pools->removeAllJobs();
}

TEST (ZRKDownloadUpdateJob, InstallingRevealsTheInstallerAndAsksTheUserToQuit)
{
    // Collects the revealed paths for the check below. It is declared first and so outlives the
    // services that use it.
    const vrex::test::RecordingDesktop desktop;
    vrex::test::RequestServices services;
    const auto installer = ZRKUpdateSettings::getInstallerFile ("2.6.0");
    ASSERT_TRUE (installer.getParentDirectory().createDirectory());
    // Plain text is enough, because the installer is revealed here and not run.
    ASSERT_TRUE (installer.replaceWithText ("installer"));

    services.issues.addIssue (std::make_shared<ZRKIssues::InstallNewVersion> (&services, installer.getFullPathName(), "2.6.0", false), true, true);
    press (services, "Install");
    // "Install" does not reveal anything yet. It asks about quitting first, and "Cancel" leads
    // back to the offer, which can be used again.
    EXPECT_EQ (services.describeQueue(), "[DAW restart required]");
    press (services, "Cancel");
    EXPECT_EQ (services.describeQueue(), "[New update available]");
    EXPECT_EQ (services.network->count ("HIDE_ACTIONABLE_ISSUE_POPUP"), 1);

    press (services, "Install");
    EXPECT_EQ (services.issues.getSelectedIssue()->getMessage(), "Please quit your DAW once installation begins.");

    press (services, "Continue");
    // One entry after two presses of "Install" shows that the cancelled round revealed nothing.
    EXPECT_EQ (desktop.revealed, juce::StringArray ({ installer.getFullPathName() }));
    EXPECT_EQ (services.describeQueue(), "[Update in progress]");

    auto notice = services.issues.getSelectedIssue();
    EXPECT_EQ (notice->getMessage(), "Continue with installation after quitting your DAW.");
    EXPECT_EQ (notice->getPrompt(), "Please quit your DAW now.");
    ASSERT_EQ (notice->getButtonDescriptions().size(), 1u);
    EXPECT_EQ (notice->getButtonDescriptions()[0].label, "Dismiss");
}

TEST (ZRKDownloadUpdateJob, AForcedDownloadShowsItsProgressUntilTheInstallerIsReady)
{
    vrex::test::RequestServices services;
    const auto bytes = installerBytes();
    services.server.script ("/files/vrex.exe", { Answer::bytes (bytes) });
    // The forced version equals the offered 2.6.0, so the job treats this download as forced, in
    // line with the flag on the issue queued below.
    services.server.script (downloadUpdateJobLatestPath, { Answer::json (downloadUpdateJobMakeAnswer (services.server.getOrigin() + "/files/vrex.exe", {}, "2.6.0")) });

    services.issues.addIssue (std::make_shared<ZRKIssues::DownloadNewVersion> (&services, "2.6.0", true), true, true);
    press (services, "Download");
    EXPECT_EQ (services.describeQueue(), "[Download in progress]");
    // Without buttons the user cannot close this notice, so the job has to replace it when it
    // ends, whether it succeeds or fails.
    EXPECT_TRUE (services.issues.getSelectedIssue()->getButtonDescriptions().empty());

    // The forced install offer is titled "Update required", where an optional one says "New update
    // available".
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return services.describeQueue() == "[Update required]"; }, 10000))
        << services.describeQueue();
    EXPECT_EQ (services.issues.getSelectedIssue()->getMessage(), "Please install the new version.");
}

TEST (ZRKDownloadUpdateJob, AStalledInstallerStopsAsSoonAsItsJobIsAskedTo)
{
    vrex::test::RequestServices services;
    services.server.script ("/files/vrex.exe", { Answer::stalled() });
    services.server.script (downloadUpdateJobLatestPath, { Answer::json (downloadUpdateJobMakeAnswer (services.server.getOrigin() + "/files/vrex.exe", {})) });

    services.pools->addJob (std::make_shared<ZRKDownloadUpdateJob> (&services), {}, {});
    // Waits until the transfer is under way. Otherwise the job might be removed before it had
    // started, and the time measured below would say nothing about a stalled download.
    ASSERT_TRUE (services.server.waitForRequestsTo ("/files/vrex.exe", 1));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    services.pools->removeAllJobs();
    // Finishing within half of the time-out shows that the job reacted to the request to stop, and
    // that the pool did not simply wait until its patience ran out.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, ZRKThreadPoolManager::removeAllJobsTimeOutMs / 2);

    EXPECT_TRUE (services.pools->getPendingJobs().empty());
    // Stopping the job must also take its temporary file away, not just leave the installer
    // unwritten.
    EXPECT_EQ (ZRKUpdateSettings::getInstallerFile ("2.6.0").getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 0);
    EXPECT_EQ (services.network->count ("INSTALLER_DOWNLOAD_FINISHED"), 0);
}
