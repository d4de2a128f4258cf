#pragma once

#include "services/ZRKNotificationIssue.h"

namespace ZRKIssues
{
    /** The installer has been revealed: the user must quit the host (or the application) to install. */
    class ForcedVersionInstallerPopup : public Notification
    {
    public:
        ForcedVersionInstallerPopup (ZRKProcessorInterface* processorInterface, bool isForced, bool standalone)
            : Notification (processorInterface), forced (isForced)
        {
            title = "Update in progress";
            message = standalone ? "Continue with installation after quitting." : "Continue with installation after quitting your DAW.";
            prompt = standalone ? "Please quit now." : "Please quit your DAW now.";
            icon = forced ? kIssueIconWarning : kIssueIconBell;
        }

        /** None when forced, else the single "Dismiss". */
        std::vector<ButtonDescription> getButtonDescriptions() override
        {
            return forced ? std::vector<ButtonDescription>() : Notification::getButtonDescriptions();
        }

        bool isBlocking() override { return forced; }

        const bool forced;
    };
}
