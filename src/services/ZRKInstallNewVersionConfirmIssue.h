#pragma once

#include "services/ZRKIssueBase.h"

namespace ZRKIssues
{
    /**
        Asks the user to confirm the installation. "Continue" reveals the installer in the system's
        file browser for the user to start (the plug-in never starts it) and asks them to quit.
    */
    class InstallNewVersionConfirm : public IssueBase
    {
    public:
        InstallNewVersionConfirm (ZRKProcessorInterface* processorInterface, juce::String installer, juce::String newVersion,
                                  bool isForced, bool isStandalone);

        /** "Cancel" (not forced) and "Continue". */
        std::vector<ButtonDescription> getButtonDescriptions() override;
        juce::String getTitle() override { return standalone ? "Restart required" : "DAW restart required"; }

        juce::String getMessage() override
        {
            return standalone ? "Please quit once installation begins." : "Please quit your DAW once installation begins.";
        }

        const juce::String installerFile;
        const juce::String version;
        const bool forced;
        const bool standalone;
    };
}
