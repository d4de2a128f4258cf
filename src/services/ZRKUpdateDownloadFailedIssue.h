#pragma once

#include "services/ZRKIssueBase.h"

namespace ZRKIssues
{
    /**
        The installer download ended without an installer: says why, and "Retry" starts the
        download again. It takes the place of the "Download in progress" notice of a forced
        update, and like the forced download issue it offers no way to put a forced update aside.
    */
    class UpdateDownloadFailed : public IssueBase
    {
    public:
        /** Removes every queued "Download in progress" notice. */
        UpdateDownloadFailed (ZRKProcessorInterface* processorInterface, juce::String whatWentWrong, bool isForced);

        /** "Dismiss" (not forced) and "Retry". */
        std::vector<ButtonDescription> getButtonDescriptions() override;
        juce::String getTitle() override { return "Download failed"; }
        juce::String getMessage() override { return reason; }
        std::string_view getIcon() override;
        bool isUrgent() override { return true; }
        bool isBlocking() override { return forced; }

        const juce::String reason;
        const bool forced;
    };
}
