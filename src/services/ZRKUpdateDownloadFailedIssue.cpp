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
    auto* processor = owner;
    const auto isForced = forced;

    ButtonDescription retry { "Retry", [processor, isForced]
    {
        ZRKUpdateIssueActions::startDownload (processor, isForced);
        return true;
    } };

    if (forced)
        return { retry };

    return { { "Dismiss", [] { return true; } }, retry };
}
