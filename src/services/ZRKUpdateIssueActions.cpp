#include "services/ZRKUpdateIssueActions.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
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

bool ZRKUpdateIssueActions::isLastKnownVersionShown (ZRKProcessorInterface* processor)
{
    return compareVersionStrings (ZRKUpdateSettings::getLastIgnoredVersion (processor),
                                  ZRKUpdateSettings::getLastKnownVersion (processor), false);
}

void ZRKUpdateIssueActions::hidePopup (ZRKProcessorInterface* processor)
{
    if (auto* bus = processor != nullptr ? processor->getMessageManager() : nullptr)
        bus->postMessage ("HIDE_ACTIONABLE_ISSUE_POPUP");
}

bool ZRKUpdateIssueActions::isStandalone (ZRKProcessorInterface* processor)
{
    auto* audioProcessor = processor != nullptr ? processor->getProcessor() : nullptr;
    return audioProcessor != nullptr && audioProcessor->wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}
