/*
 * Keeps a notice's texts and icon as plain public fields that the getters hand back unchanged, so
 * whoever creates one fills them in first.
 */
#pragma once

#include "services/ZRKIssueBase.h"
#include "services/ZRKIssueIcons.h"

namespace ZRKIssues
{
    /** An urgent notice whose texts its creator fills, closed by its one "Dismiss" button. */
    class Notification : public IssueBase
    {
    public:
        explicit Notification (ZRKProcessorInterface* processorInterface) : IssueBase (processorInterface) {}

        /* Returning true closes the notice, where NoDiskAccess returns false to stay queued. */
        std::vector<ButtonDescription> getButtonDescriptions() override { return { { "Dismiss", [] { return true; } } }; }
        juce::String getTitle() override { return title; }
        juce::String getMessage() override { return message; }
        juce::String getPrompt() override { return prompt; }
        std::string_view getIcon() override { return icon; }
        bool isUrgent() override { return true; }

        juce::String title, message, prompt;
        /* The view owns no characters, so whatever is assigned here must outlive the issue. */
        std::string_view icon = kIssueIconBell;
    };
}
