/*
 * Runs the update check against a scripted loopback HTTP server and examines what it leaves
 * behind: stored version settings, files in the updates folder, queued issues and recorded
 * messages. A test scripts one JSON answer, lets runCheck run the job to its end, and then reads
 * the results directly. Where a second RequestServices is built beside the first, it plays another
 * running instance that finds the state stored by the first, which is how the popup that opens
 * only once is tested.
 */
#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "services/ZRKCheckForUpdateJob.h"
#include "services/ZRKDownloadNewVersionIssue.h"
#include "services/ZRKInstallNewVersionIssue.h"
#include "services/ZRKUpdateSettings.h"
#include "support/RequestFixtures.h"

using vrex::test::LoopbackHttpServer;
using Answer = LoopbackHttpServer::Answer;

namespace
{
    const juce::String latestPath = "/api/v2/products/vrex/versions/latest";

    // The doubled backslash puts a JSON escape into the answer, so the parsed changelog holds a
    // real line break. With `forced` empty the field is left out altogether instead of being sent
    // as an empty string. Values are inserted unescaped and must not contain quotes.
    juce::String makeAnswer (const juce::String& version, const juce::String& forced = {})
    {
        return "{\"version\":\"" + version + "\",\"changelog\":\"2.6.0\\nFaster.\",\"download_url_win\":\"https://x.invalid/a.exe\""
             + (forced.isNotEmpty() ? ",\"last_forced_update_version\":\"" + forced + "\"" : juce::String()) + "}";
    }

    void runCheck (vrex::test::RequestServices& services, const juce::String& answer)
    {
        // The job is run directly and not through a pool, so callers can assert on its results as
        // soon as this function returns.
        services.server.script (latestPath, { Answer::json (answer) });
        ZRKCheckForUpdateJob (&services).runJob();
    }

    juce::StringArray buttonLabels (ZRKIssues::IssueBase& issue)
    {
        juce::StringArray labels;

        for (const auto& button : issue.getButtonDescriptions())
            labels.add (button.label);

        return labels;
    }
}

TEST (ZRKCheckForUpdateJob, AsksForTheLatestVersionOfThisProduct)
{
    vrex::test::RequestServices services;
    runCheck (services, makeAnswer ("2.5.1"));

    const auto received = services.server.getRequestsTo (latestPath);
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (received[0].method, "GET");
    EXPECT_EQ (received[0].query, "product_version=2.5.1");

    // The running version is the latest: recorded, and nothing else happens.
    EXPECT_EQ (ZRKUpdateSettings::getLastKnownVersion (&services), "2.5.1");
    EXPECT_FALSE (services.issues.hasIssues());
    // A version that is not newer than the running one gets no folder of its own.
    EXPECT_FALSE (ZRKPaths::getUpdatesFolder().getChildFile ("2.5.1").exists());
}

TEST (ZRKCheckForUpdateJob, ANewVersionOpensThePopupOnceAndThenWaitsForTheEditor)
{
    vrex::test::RequestServices services;
    runCheck (services, makeAnswer ("2.6.0"));

    ASSERT_EQ (services.issues.getNumIssues(), 1);
    auto issue = services.issues.getSelectedIssue();
    // The class has to be checked because the title does not settle it: an install issue can also
    // be called "New update available".
    EXPECT_NE (dynamic_cast<ZRKIssues::DownloadNewVersion*> (issue.get()), nullptr);
    EXPECT_EQ (issue->getTitle(), "New update available");
    EXPECT_EQ (issue->getMessage(), "Version 2.6.0 is ready to download.");
    EXPECT_EQ (buttonLabels (*issue), juce::StringArray ({ "Ignore", "Download" }));
    EXPECT_TRUE (services.messages->names.contains ("SHOW_ACTIONABLE_ISSUE_POPUP"));
    // The answer had a bare line feed, but the stored file has CR LF.
    EXPECT_EQ (ZRKPaths::getChangelogFile ("2.6.0").loadFileAsString(), "2.6.0\r\nFaster.");

    // A later instance sees the same version: queued quietly, shown when the editor opens ...
    vrex::test::RequestServices later;
    runCheck (later, makeAnswer ("2.6.0"));
    ASSERT_EQ (later.issues.getNumIssues(), 1);
    EXPECT_FALSE (later.messages->names.contains ("SHOW_ACTIONABLE_ISSUE_POPUP"));
    EXPECT_TRUE (later.issues.hasIssueToShowOnOpen());

    // ... until the user ignores it.
    EXPECT_FALSE (later.issues.getSelectedIssue()->getButtonDescriptions()[0].action());
    // The action returned false, which means the issue stays in the queue. Ignoring shows in the
    // stored version and in hasIssueToShowOnOpen, not in a removal.
    EXPECT_EQ (ZRKUpdateSettings::getLastIgnoredVersion (&later), "2.6.0");
    EXPECT_EQ (later.network->count ("HIDE_ACTIONABLE_ISSUE_POPUP"), 1);
    EXPECT_FALSE (later.issues.hasIssueToShowOnOpen());
}

TEST (ZRKCheckForUpdateJob, AForcedUpdateCannotBeIgnored)
{
    vrex::test::RequestServices services;
    runCheck (services, makeAnswer ("2.6.0", "2.6.0"));

    auto issue = services.issues.getSelectedIssue();
    ASSERT_NE (issue, nullptr);
    // The title names the running version, 2.5.1, which lies below the forced 2.6.0.
    EXPECT_EQ (issue->getTitle(), "Version 2.5.1 is unsupported.");
    EXPECT_EQ (issue->getMessage(), "Please download and install the new version.");
    EXPECT_EQ (buttonLabels (*issue), juce::StringArray ({ "Download" }));
    EXPECT_TRUE (issue->isUrgent());

    // An answer without a forced version ends the forced state.
    runCheck (services, makeAnswer ("2.5.1"));
    // The stored 2.6.0 falls back to 0.0.0, the value for no forced version.
    EXPECT_EQ (ZRKUpdateSettings::getLastForcedVersion (&services), "0.0.0");
}

TEST (ZRKCheckForUpdateJob, UnreadableAnswersAreIgnored)
{
    // In order: text that is not JSON, an array, a numeric version, two versions that would lead
    // out of the updates folder if used as a folder name, and a newer version without its
    // changelog.
    for (const auto* answer : { "not json", "[1,2]", "{\"version\":2}", "{\"version\":\"../../x\",\"changelog\":\"\"}",
                                "{\"version\":\"..\",\"changelog\":\"\"}", "{\"version\":\"2.6.0\"}" })
    {
        SCOPED_TRACE (answer);
        vrex::test::RequestServices services;
        runCheck (services, answer);

        EXPECT_FALSE (services.issues.hasIssues());
        // Directories count too, so even an empty version folder would fail here.
        EXPECT_EQ (ZRKPaths::getUpdatesFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }
}

TEST (ZRKCheckForUpdateJob, AnInstallerOnDiskIsOfferedForInstallationAndStaleFilesGo)
{
    vrex::test::RequestServices services;
    const auto installer = ZRKUpdateSettings::getInstallerFile ("2.6.0");
    ASSERT_EQ (installer.getFileName(), "Vrex v2.6.0.exe");
    ASSERT_TRUE (installer.getParentDirectory().createDirectory());
    ASSERT_TRUE (installer.replaceWithText ("installer"));
    // This file is brand new and still has to go; being recent does not spare it.
    ASSERT_TRUE (installer.getSiblingFile ("old.tmp").replaceWithText ("stale"));

    runCheck (services, makeAnswer ("2.6.0"));

    auto issue = services.issues.getSelectedIssue();
    // The answer is the same as in the popup test; the installer on disk is what turns the
    // download offer into an install offer.
    ASSERT_NE (dynamic_cast<ZRKIssues::InstallNewVersion*> (issue.get()), nullptr);
    EXPECT_EQ (issue->getMessage(), "Version 2.6.0 is ready to install.");
    EXPECT_FALSE (installer.getSiblingFile ("old.tmp").exists());
    EXPECT_TRUE (installer.existsAsFile());
}
