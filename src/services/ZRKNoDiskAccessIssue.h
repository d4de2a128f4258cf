#pragma once

#include "services/ZRKIssueBase.h"

namespace ZRKIssues
{
    /** The maker's support folder is missing; the only remedy is a new installation. */
    class NoDiskAccess : public IssueBase
    {
    public:
        explicit NoDiskAccess (ZRKProcessorInterface* processorInterface) : IssueBase (processorInterface) {}

        /** "Download installer" opens the maker's download page and leaves the issue queued. */
        std::vector<ButtonDescription> getButtonDescriptions() override;
        juce::String getTitle() override { return "Missing support directory"; }
        juce::String getMessage() override { return "The required support directory is unavailable."; }
        juce::String getPrompt() override { return "Please quit and re-install the plugin."; }

        /** Fixed, so a second missing-folder issue is always a duplicate. */
        std::string getIdentifier() override { return "NO_DISK_ACCESS"; }
        bool isUrgent() override { return true; }

        /** The maker's page for installers (a build setting). */
        static juce::URL getDownloadPage();
    };
}
