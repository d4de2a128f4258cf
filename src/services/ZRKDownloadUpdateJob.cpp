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
#include "services/ZRKServiceOrigins.h"
#include "services/ZRKUpdateSettings.h"
#include "services/ZRKVersionComparison.h"

namespace
{
    /** The installer is in place: announce it and offer the installation. */
    void finishDownload (ZRKProcessorInterface* processor, const juce::File& installer, const juce::String& version, bool isForced)
    {
        if (auto* bus = processor->getMessageManager())
            bus->postMessage ("INSTALLER_DOWNLOAD_FINISHED");

        if (auto* issues = processor->getIssueManager())
            issues->addIssue (std::make_shared<ZRKIssues::InstallNewVersion> (processor, installer.getFullPathName(), version, isForced),
                              true, true);
    }
}

juce::ThreadPoolJob::JobStatus ZRKDownloadUpdateJob::runJob()
{
    using namespace ZRKUpdateSettings;

    ZRKCheckForUpdateRequest check (owner);
    check.onSuccess = [] (const ZRKRequestResponse&) {};
    check.onFailure = [] (const ZRKRequestResponse&) {};
    const auto response = check.run();

    if (! response.hasCode (ZRKRequestResponse::httpOk) || shouldExit())
        return jobHasFinished;

    const auto answer = ZRKLatestVersionAnswer::parse (response.responseText.value_or (juce::String()));

    if (! answer.has_value() || ! answer->downloadUrl.has_value())
        return jobHasFinished;

    setVersionPreference (owner, lastForcedVersionId, answer->lastForcedVersion);
    const auto isForced = compareVersionStrings (getProductVersion(), getLastForcedVersion (owner), false);
    const auto installer = getInstallerFile (answer->version);

    if (installer == juce::File())
        return jobHasFinished;

    if (installer.existsAsFile())
    {
        finishDownload (owner, installer, answer->version, isForced);
        return jobHasFinished;
    }

    if (! ZRKServiceOrigins::isTrustedInstallerAddress (*answer->downloadUrl, ZRKServiceOrigins::getApiOrigin (owner)))
    {
        owner->getLogStream().beginEntry (ZRKLogger::warn).appendString ("Installer address refused: " + *answer->downloadUrl);
        return jobHasFinished;
    }

    ZRKDownloadRequest download ("Download Request", owner);
    download.initialize (*answer->downloadUrl, "Installer", installer);
    download.expectedSha256 = answer->sha256.value_or (juce::String());

    auto* processor = owner;
    const auto version = answer->version;
    download.onSuccess = [processor, installer, version, isForced] (const ZRKRequestResponse&)
    {
        finishDownload (processor, installer, version, isForced);
    };

    if (auto* bus = owner->getMessageManager())
        bus->postMessage ("INSTALLER_DOWNLOAD_STARTED");

    download.run();
    return jobHasFinished;
}
