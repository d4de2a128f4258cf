#pragma once

#include "services/ZRKIssueBase.h"

namespace ZRKIssues
{
    /** The installer of a newer version is on disk: "Install" asks for confirmation first. */
    class InstallNewVersion : public IssueBase
    {
    public:
        /** A forced one removes every queued "Download in progress" notice. */
        InstallNewVersion (ZRKProcessorInterface* processorInterface, juce::String installer, juce::String newVersion, bool isForced);

        /** "Ignore" (not forced) and "Install". */
        std::vector<ButtonDescription> getButtonDescriptions() override;
        juce::String getTitle() override { return forced ? "Update required" : "New update available"; }
        juce::String getMessage() override;
        std::string_view getIcon() override;
        bool isUrgent() override { return forced; }
        bool isBlocking() override { return forced; }

        /** While the last known version has not been ignored. */
        bool showsOnEditorOpen() override;
        bool hasChangelog() override { return true; }

        const juce::String installerFile;
        const juce::String version;
        const bool forced;
    };
}
