/*
 * A notice with fixed texts, the same for every failure, whose single button does nothing but
 * return true, which finishes the issue.
 */
#pragma once

#include "services/ZRKIssueBase.h"

namespace ZRKIssues
{
    /** The maker's services cannot be reached. */
    class ConnectionFailed : public IssueBase
    {
    public:
        explicit ConnectionFailed (ZRKProcessorInterface* processorInterface) : IssueBase (processorInterface) {}

        std::vector<ButtonDescription> getButtonDescriptions() override { return { { "Dismiss", [] { return true; } } }; }
        juce::String getTitle() override { return "Connection failed"; }
        juce::String getMessage() override { return "Please check your internet connection."; }
        juce::String getPrompt() override { return {}; }
    };
}
