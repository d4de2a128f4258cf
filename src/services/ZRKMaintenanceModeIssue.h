/*
 * Tells the user that the services are unavailable, with a single button that only closes the
 * notice.
 */
#pragma once

#include "services/ZRKIssueBase.h"

namespace ZRKIssues
{
    /** The maker's services answered 503: they are down for maintenance. */
    class MaintenanceMode : public IssueBase
    {
    public:
        explicit MaintenanceMode (ZRKProcessorInterface* processorInterface) : IssueBase (processorInterface) {}

        std::vector<ButtonDescription> getButtonDescriptions() override { return { { "Dismiss", [] { return true; } } }; }
        juce::String getTitle() override { return "Maintenance mode"; }
        juce::String getMessage() override { return "Please try again later."; }
        /* The empty prompt replaces the base class's question, as there is nothing to choose here. */
        juce::String getPrompt() override { return {}; }
    };
}
