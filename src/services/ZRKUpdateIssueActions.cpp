/*
 * Turns button presses on update issues into changes of the version settings, the issue queue and
 * the job pool. The button callbacks keep only the processor pointer and the forced flag, so
 * settings are read at the press, not when the button is made. A forced download adds its progress
 * notice here, and removeDownloadProgressNotices takes it out again.
 */
#include "services/ZRKUpdateIssueActions.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKThreadPoolManagerInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKDownloadUpdateJob.h"
#include "services/ZRKForcedVersionDownloadNotification.h"
#include "services/ZRKUpdateSettings.h"
#include "services/ZRKVersionComparison.h"

ZRKIssues::IssueBase::ButtonDescription ZRKUpdateIssueActions::makeIgnoreButton (ZRKProcessorInterface* processor)
{
    return { "Ignore", [processor]
    {
        ZRKUpdateSettings::ignoreLastKnownVersion (processor);
        hidePopup (processor);
        return false;
    } };
}

ZRKIssues::IssueBase::ButtonDescription ZRKUpdateIssueActions::makeDownloadButton (ZRKProcessorInterface* processor, const juce::String& text, bool forced)
{
    return { text, [processor, forced]
    {
        startDownload (processor, forced);
        return true;
    } };
}

bool ZRKUpdateIssueActions::isLastKnownVersionShown (ZRKProcessorInterface* processor)
{
    // True when the ignored version is older than the known one: ignored "0.0.0" and known "2.6.0"
    // give true, and after "Ignore" both are "2.6.0", which gives false. With nothing stored both
    // read "0.0.0", also false.
    return compareVersionStrings (ZRKUpdateSettings::getLastIgnoredVersion (processor),
                                  ZRKUpdateSettings::getLastKnownVersion (processor), false);
}

void ZRKUpdateIssueActions::hidePopup (ZRKProcessorInterface* processor)
{
    if (auto* bus = processor != nullptr ? processor->getMessageManager() : nullptr)
        bus->postMessage ("HIDE_ACTIONABLE_ISSUE_POPUP");
}

void ZRKUpdateIssueActions::startDownload (ZRKProcessorInterface* processor, bool forced)
{
    ZRKUpdateSettings::resetIgnoredVersion (processor);

    // The notice is queued before the job is handed over, so a failure issue created soon
    // afterwards already finds it there to remove.
    if (forced)
        if (auto* issues = processor->getIssueManager())
            issues->addIssue (std::make_shared<ZRKIssues::ForcedVersionDownloadNotification> (processor), false, false);

    if (auto* pools = processor->getThreadPoolManager())
        pools->addJob (std::make_shared<ZRKDownloadUpdateJob> (processor), {}, {});
}

void ZRKUpdateIssueActions::removeDownloadProgressNotices (ZRKProcessorInterface* processor)
{
    auto* issues = processor != nullptr ? processor->getIssueManager() : nullptr;

    if (issues == nullptr)
        return;

    for (const auto& issue : issues->getIssues())
        if (dynamic_cast<ZRKIssues::ForcedVersionDownloadNotification*> (issue.get()) != nullptr)
            issues->removeIssue (issue);
}

bool ZRKUpdateIssueActions::isStandalone (ZRKProcessorInterface* processor)
{
    // Without a processor the answer is false, the same as inside a plug-in host.
    auto* audioProcessor = processor != nullptr ? processor->getProcessor() : nullptr;
    return audioProcessor != nullptr && audioProcessor->wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}
