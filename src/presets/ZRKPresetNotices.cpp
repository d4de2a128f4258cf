/*
 * Builds notices for the preset operations and passes them to the issue manager of the owning
 * instance; building and queueing are separate, so a caller can still change a notice before it is
 * queued.
 */
#include "presets/ZRKPresetNotices.h"

#include "core/ZRKProcessorInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKNotificationIssue.h"

std::shared_ptr<ZRKIssues::Notification> ZRKPresetNotices::make (ZRKProcessorInterface* owner, const juce::String& title,
                                                                 const juce::String& message, const juce::String& prompt,
                                                                 std::string_view icon)
{
    auto notification = std::make_shared<ZRKIssues::Notification> (owner);
    notification->title = title;
    notification->message = message;
    notification->prompt = prompt;
    notification->icon = icon;
    return notification;
}

void ZRKPresetNotices::queue (ZRKProcessorInterface* owner, std::shared_ptr<ZRKIssues::IssueBase> issue)
{
    // A null owner and an owner without an issue manager end the same way: the issue is dropped
    // silently.
    if (auto* issues = owner != nullptr ? owner->getIssueManager() : nullptr)
        issues->addIssue (std::move (issue), true, true);
}

juce::String ZRKPresetNotices::quoted (const juce::String& text)
{
    // Quotes already inside the text are not escaped, so this is for display only.
    return "\"" + text + "\"";
}
