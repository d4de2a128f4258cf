#pragma once

#include <memory>
#include <string_view>

#include <juce_core/juce_core.h>

class ZRKProcessorInterface;

namespace ZRKIssues
{
    class IssueBase;
    class Notification;
}

/** The notices of the preset operations: building one and queueing it for the user. */
namespace ZRKPresetNotices
{
    /** A notification with the given texts and icon. */
    std::shared_ptr<ZRKIssues::Notification> make (ZRKProcessorInterface* owner, const juce::String& title,
                                                   const juce::String& message, const juce::String& prompt,
                                                   std::string_view icon);

    /** Queues the issue with the popup shown and the user notified; nothing without an issue manager. */
    void queue (ZRKProcessorInterface* owner, std::shared_ptr<ZRKIssues::IssueBase> issue);

    /** The text between two double-quote characters. */
    juce::String quoted (const juce::String& text);
}
