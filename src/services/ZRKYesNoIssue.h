#pragma once

#include "services/ZRKIssueBase.h"
#include "services/ZRKIssueIcons.h"

namespace ZRKIssues
{
    /** An urgent question with two answers; either button runs its action and finishes the issue. */
    class YesNo : public IssueBase
    {
    public:
        using Action = std::function<void()>;

        /** noAction may be empty: "No" then only closes the question. */
        YesNo (ZRKProcessorInterface* processorInterface, juce::String titleText, juce::String messageText,
               juce::String promptText, Action onYes, Action onNo, juce::String yesLabel, juce::String noLabel);

        std::vector<ButtonDescription> getButtonDescriptions() override;
        juce::String getTitle() override { return title; }
        juce::String getMessage() override { return message; }
        juce::String getPrompt() override { return prompt; }
        std::string_view getIcon() override { return kIssueIconWarning; }
        bool isUrgent() override { return true; }

    private:
        juce::String title, message, prompt;
        Action yesAction, noAction;
        juce::String yesText, noText;
    };
}
