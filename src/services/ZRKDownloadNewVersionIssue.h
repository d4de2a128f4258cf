#pragma once

#include "services/ZRKIssueBase.h"

namespace ZRKIssues
{
    /**
        A newer version is announced and its installer is not on disk: "Download" fetches it in
        the background. A forced update (the running version is no longer supported) cannot be
        ignored.
    */
    class DownloadNewVersion : public IssueBase
    {
    public:
        DownloadNewVersion (ZRKProcessorInterface* processorInterface, juce::String newVersion, bool isForced);

        /** "Ignore" (not forced) and "Download". */
        std::vector<ButtonDescription> getButtonDescriptions() override;
        juce::String getTitle() override;
        juce::String getMessage() override;
        std::string_view getIcon() override;
        bool isUrgent() override { return forced; }
        bool isBlocking() override { return forced; }

        /** While the last known version has not been ignored. */
        bool showsOnEditorOpen() override;
        bool hasChangelog() override { return true; }

        const juce::String version;
        const bool forced;
    };
}
