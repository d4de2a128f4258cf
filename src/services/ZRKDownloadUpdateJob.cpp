/*
 * Runs one update download from start to end on a pool thread: query the latest version, record
 * the forced version, check the answer, then fetch the installer or reuse the one on disk. Both
 * requests run inside runJob, which goes on only when each has returned. Success leaves through
 * finishDownload and failure through _reportFailure, and the forced flag travels with both so that
 * the resulting notice keeps the right urgency. The order of the checks matters, since each step
 * relies on what the one before has established.
 */
#include "services/ZRKDownloadUpdateJob.h"

#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKCheckForUpdateRequest.h"
#include "services/ZRKDownloadRequest.h"
#include "services/ZRKInstallNewVersionIssue.h"
#include "services/ZRKLatestVersionAnswer.h"
#include "services/ZRKServiceAddress.h"
#include "services/ZRKServiceOrigins.h"
#include "services/ZRKUpdateDownloadFailedIssue.h"
#include "services/ZRKUpdateSettings.h"
#include "services/ZRKVersionComparison.h"

namespace
{
    constexpr int downloadJobServiceUnavailable = 503;

    const juce::String unreadableAnswerText = "The update information could not be read. Please try again later.";
    const juce::String refusedAddressText = "The installer's download address was not accepted. Please try again later.";

    /** The installer is in place: announce it and offer the installation. */
    void finishDownload (ZRKProcessorInterface* processor, const juce::File& installer, const juce::String& version, bool isForced)
    {
        if (auto* bus = processor->getMessageManager())
            bus->postMessage ("INSTALLER_DOWNLOAD_FINISHED");

        if (auto* issues = processor->getIssueManager())
            issues->addIssue (std::make_shared<ZRKIssues::InstallNewVersion> (processor, installer.getFullPathName(), version, isForced),
                              true, true);
    }

    /** What the user reads about an exchange that ended without the installer. */
    juce::String describeDownloadFailure (const ZRKRequestResponse& outcome)
    {
        // Tested first, so that a refused address gets its own text whatever status came with it.
        if (outcome.refusedAddress)
            return refusedAddressText;

        // Has to come before the switch, which sees only the kind of outcome and could not tell a
        // 503 from another bad status.
        if (outcome.hasCode (downloadJobServiceUnavailable))
            return "The update server is down for maintenance. Please try again later.";

        switch (outcome.status)
        {
            case ZRKRequestStatus::PermissionsFailure: return "The update folder cannot be written to. Please check its permissions.";
            case ZRKRequestStatus::FileFailure:        return "The installer did not arrive complete and intact. Please try again.";
            case ZRKRequestStatus::BadStatus:          return "The update server could not provide the installer. Please try again later.";
            // Callers come here only without a 200, so even Success can share the general
            // connection text.
            case ZRKRequestStatus::Success:
            case ZRKRequestStatus::NetworkFailure:
            case ZRKRequestStatus::EarlyTermination:
            case ZRKRequestStatus::JSONParseFailure:
            case ZRKRequestStatus::Unknown:
            default:                                   return "The update could not be downloaded. Please check your internet connection.";
        }
    }
}

// Every call in runJob is followed directly by a return, so one run reports at most one failure.
void ZRKDownloadUpdateJob::_reportFailure (const juce::String& whatWentWrong, bool isForced)
{
    // An instance that is going away tells no one.
    if (shouldExit())
        return;

    if (auto* issues = owner->getIssueManager())
        issues->addIssue (std::make_shared<ZRKIssues::UpdateDownloadFailed> (owner, whatWentWrong, isForced), true, true);
}

juce::ThreadPoolJob::JobStatus ZRKDownloadUpdateJob::runJob()
{
    using namespace ZRKUpdateSettings;

    // Until the answer says otherwise, the update is as forced as the last answer made it.
    auto isForced = compareVersionStrings (getProductVersion(), getLastForcedVersion (owner), false);

    // One origin for the query and for judging the installer's address, even if the setting changes meanwhile.
    const auto apiOrigin = ZRKServiceOrigins::getApiOrigin (owner);
    ZRKCheckForUpdateRequest check (owner, apiOrigin);
    // The callbacks do nothing because the outcome is taken from what run() returns.
    check.onSuccess = [] (const ZRKRequestResponse&) {};
    check.onFailure = [] (const ZRKRequestResponse&) {};
    const auto response = check.run();

    // An instance going away records nothing and fetches nothing more.
    if (shouldExit())
        return jobHasFinished;

    if (! response.hasCode (ZRKRequestResponse::httpOk))
    {
        // No new answer exists yet, so the notice uses the forced flag worked out from the stored
        // version.
        _reportFailure (describeDownloadFailure (response), isForced);
        return jobHasFinished;
    }

    const auto answer = ZRKLatestVersionAnswer::parse (response.responseText.value_or (juce::String()));

    if (! answer.has_value())
    {
        _reportFailure (unreadableAnswerText, isForced);
        return jobHasFinished;
    }

    // Stored before the remaining checks, so the next run starts from this value even if the
    // download fails.
    setVersionPreference (owner, lastForcedVersionId, answer->lastForcedVersion);
    // Worked out from the answer and not read back, because a stored setting reaches the tree
    // later, on the message thread. Running 1.2.0 with a last forced version of 1.3.0 makes the
    // update forced.
    isForced = compareVersionStrings (getProductVersion(), answer->lastForcedVersion, false);
    const auto installer = getInstallerFile (answer->version);

    // An empty file means that the version text was not fit to name a folder. That and a missing
    // address are both reported as an unreadable answer.
    if (installer == juce::File() || ! answer->downloadUrl.has_value())
    {
        _reportFailure (unreadableAnswerText, isForced);
        return jobHasFinished;
    }

    // Comes before the address check, since nothing is fetched here. Listeners then get
    // INSTALLER_DOWNLOAD_FINISHED without a preceding INSTALLER_DOWNLOAD_STARTED.
    if (installer.existsAsFile())
    {
        finishDownload (owner, installer, answer->version, isForced);
        return jobHasFinished;
    }

    // Decided before any request goes to the address. The log gets a description of it, the user
    // only the fixed text.
    if (! ZRKServiceOrigins::isTrustedInstallerAddress (*answer->downloadUrl, apiOrigin))
    {
        owner->getLogStream().beginEntry (ZRKLogger::warn).appendString ("Installer address refused: "
                                                                         + ZRKServiceAddress::describeForLog (*answer->downloadUrl));
        _reportFailure (refusedAddressText, isForced);
        return jobHasFinished;
    }

    ZRKDownloadRequest download ("Download Request", owner);
    // Must precede the onSuccess assignment below, because initialize installs callbacks that do
    // nothing.
    download.initialize (*answer->downloadUrl, "Installer", installer);
    download.expectedSha256 = answer->sha256.value_or (juce::String());

    // The failure notice below says what went wrong, once; the connection state still follows.
    download.suppressesConnectionIssues = true;

    // Local copies let the callback capture values instead of this job.
    auto* processor = owner;
    const auto version = answer->version;
    download.onSuccess = [processor, installer, version, isForced] (const ZRKRequestResponse&)
    {
        finishDownload (processor, installer, version, isForced);
    };

    // Posted only once a transfer is about to start; the earlier exits skip it. After a failed
    // transfer this job posts no finishing message, only the notice.
    if (auto* bus = owner->getMessageManager())
        bus->postMessage ("INSTALLER_DOWNLOAD_STARTED");

    const auto outcome = download.run();

    // Success is announced by onSuccess, so only a failure is left to handle.
    if (! outcome.hasCode (ZRKRequestResponse::httpOk))
        _reportFailure (describeDownloadFailure (outcome), isForced);

    return jobHasFinished;
}
