/*
 * Builds the notice for a download that failed: constructing it clears the progress notices, and
 * the forced flag then picks the icon, travels into the retry and decides whether a way out is
 * offered.
 */
#include "services/ZRKUpdateDownloadFailedIssue.h"

#include "services/ZRKIssueIcons.h"
#include "services/ZRKUpdateIssueActions.h"

ZRKIssues::UpdateDownloadFailed::UpdateDownloadFailed (ZRKProcessorInterface* processorInterface, juce::String whatWentWrong,
                                                       bool isForced)
    : IssueBase (processorInterface), reason (std::move (whatWentWrong)), forced (isForced)
{
    ZRKUpdateIssueActions::removeDownloadProgressNotices (owner);
}

std::string_view ZRKIssues::UpdateDownloadFailed::getIcon()
{
    return forced ? kIssueIconUpdateRequired : kIssueIconWarning;
}

std::vector<ZRKIssues::IssueBase::ButtonDescription> ZRKIssues::UpdateDownloadFailed::getButtonDescriptions()
{
    const auto retry = ZRKUpdateIssueActions::makeDownloadButton (owner, "Retry", forced);

    if (forced)
        return { retry };

    // Dismissing returns true and does nothing more, so the stored versions stay as they are.
    return { { "Dismiss", [] { return true; } }, retry };
}
