/*
 * Words the notice about an installer still to be fetched. The constant forced flag picks the
 * title, message, icon and buttons together, so they cannot disagree during the issue's life. The
 * download itself starts from the button built by ZRKUpdateIssueActions.
 */
#include "services/ZRKDownloadNewVersionIssue.h"

#include "core/ZRKProcessorInterface.h"
#include "services/ZRKIssueIcons.h"
#include "services/ZRKUpdateIssueActions.h"
#include "services/ZRKUpdateSettings.h"

ZRKIssues::DownloadNewVersion::DownloadNewVersion (ZRKProcessorInterface* processorInterface, juce::String newVersion, bool isForced)
    : IssueBase (processorInterface), version (std::move (newVersion)), forced (isForced)
{
}

juce::String ZRKIssues::DownloadNewVersion::getTitle()
{
    // The forced title names the running version; the new version appears only in the message of
    // an optional update.
    return forced ? "Version " + ZRKUpdateSettings::getProductVersion() + " is unsupported." : "New update available";
}

juce::String ZRKIssues::DownloadNewVersion::getMessage()
{
    return forced ? "Please download and install the new version." : "Version " + version + " is ready to download.";
}

std::string_view ZRKIssues::DownloadNewVersion::getIcon()
{
    return forced ? kIssueIconUpdateRequired : kIssueIconUpdateAvailable;
}

bool ZRKIssues::DownloadNewVersion::showsOnEditorOpen()
{
    // Asks about the last known version in the owner's settings, not about this issue's own
    // version.
    return ZRKUpdateIssueActions::isLastKnownVersionShown (owner);
}

std::vector<ZRKIssues::IssueBase::ButtonDescription> ZRKIssues::DownloadNewVersion::getButtonDescriptions()
{
    const auto download = ZRKUpdateIssueActions::makeDownloadButton (owner, "Download", forced);

    if (forced)
        return { download };

    return { ZRKUpdateIssueActions::makeIgnoreButton (owner), download };
}
