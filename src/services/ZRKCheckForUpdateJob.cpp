#include "services/ZRKCheckForUpdateJob.h"

#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKReplacedFile.h"
#include "core/ZRKProcessorInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKCheckForUpdateRequest.h"
#include "services/ZRKDiskPermissionsFailedIssue.h"
#include "services/ZRKDownloadNewVersionIssue.h"
#include "services/ZRKInstallNewVersionIssue.h"
#include "services/ZRKLatestVersionAnswer.h"
#include "services/ZRKServiceOrigins.h"
#include "services/ZRKUpdateSettings.h"
#include "services/ZRKVersionComparison.h"

namespace
{
    /**
        A download writes to a temporary beside the installer at least this often while it runs
        (a transfer that stalls for much less is dropped): a younger temporary may belong to a
        download of another instance that is still running.
    */
    constexpr juce::int64 runningDownloadWriteIntervalMs = 60 * 1000;

    /** A temporary that a download, of this instance or another, may still be writing. */
    bool mayBeARunningDownload (const juce::File& file)
    {
        const auto age = juce::Time::getCurrentTime() - file.getLastModificationTime();
        return ZRKReplacedFile::isTemporaryName (file.getFileName()) && age.inMilliseconds() < runningDownloadWriteIntervalMs;
    }

    /**
        Deletes every file of the version folder but the installer and the downloads that may
        still be running; false when one stays behind.
    */
    bool removeStaleFiles (const juce::File& versionFolder, const juce::File& installer)
    {
        for (const auto& file : versionFolder.findChildFiles (juce::File::findFiles, false, "*"))
            if (file != installer && ! mayBeARunningDownload (file) && ! file.deleteFile() && file.exists())
                return false;

        return true;
    }
}

juce::ThreadPoolJob::JobStatus ZRKCheckForUpdateJob::runJob()
{
    using namespace ZRKUpdateSettings;

    ZRKCheckForUpdateRequest request (owner, ZRKServiceOrigins::getApiOrigin (owner));
    request.onSuccess = [] (const ZRKRequestResponse&) {};
    request.onFailure = [] (const ZRKRequestResponse&) {};
    const auto response = request.run();

    if (! response.hasCode (ZRKRequestResponse::httpOk) || shouldExit())
        return jobHasFinished;

    const auto answer = ZRKLatestVersionAnswer::parse (response.responseText.value_or (juce::String()));

    if (! answer.has_value())
        return jobHasFinished;

    // The job decides from its own copies: the settings it stores reach the tree on the message thread.
    const auto previouslyKnown = getLastKnownVersion (owner);
    setVersionPreference (owner, lastForcedVersionId, answer->lastForcedVersion);
    setVersionPreference (owner, lastKnownVersionId, answer->version);

    const auto product = getProductVersion();
    const auto isNewSinceLastCheck = compareVersionStrings (previouslyKnown, answer->version, false);
    const auto isForced = compareVersionStrings (product, answer->lastForcedVersion, false);
    const auto isAvailable = compareVersionStrings (product, answer->version, false);
    const auto installer = getInstallerFile (answer->version);

    // A version text names a folder, so only a well-formed one goes further.
    // An instance going away leaves the download folder and the notices alone.
    if (! isAvailable || installer == juce::File() || ! answer->changelog.has_value() || shouldExit())
        return jobHasFinished;

    auto* issues = owner->getIssueManager();
    const auto versionFolder = installer.getParentDirectory();
    ZRKPaths::createFolder (versionFolder);

    if (! removeStaleFiles (versionFolder, installer))
    {
        if (issues != nullptr)
            issues->addIssue (std::make_shared<ZRKIssues::DiskPermissionsFailed> (owner, versionFolder.getFullPathName()), true, true);

        return jobHasFinished;
    }

    const auto changelog = ZRKPaths::getChangelogFile (answer->version);

    if (const auto written = ZRKReplacedFile::replaceWithText (changelog, *answer->changelog, "\r\n"); written.failed())
        ZRKLogger::writeUnfiltered ("Unable to save the change log: " + written.getErrorMessage(), ZRKLogger::error);

    std::shared_ptr<ZRKIssues::IssueBase> issue;

    if (installer.existsAsFile())
        issue = std::make_shared<ZRKIssues::InstallNewVersion> (owner, installer.getFullPathName(), answer->version, isForced);
    else
        issue = std::make_shared<ZRKIssues::DownloadNewVersion> (owner, answer->version, isForced);

    if (issues != nullptr)
        issues->addIssue (issue, isNewSinceLastCheck || isForced, true);

    return jobHasFinished;
}
