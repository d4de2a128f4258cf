#pragma once

#include "services/ZRKNotificationIssue.h"

namespace ZRKIssues
{
    /** Shown while a forced update downloads; no buttons. A forced install issue removes it. */
    class ForcedVersionDownloadNotification : public Notification
    {
    public:
        explicit ForcedVersionDownloadNotification (ZRKProcessorInterface* processorInterface) : Notification (processorInterface)
        {
            title = "Download in progress";
            message = "Please wait";
            icon = kIssueIconDownload;
        }

        std::vector<ButtonDescription> getButtonDescriptions() override { return {}; }
        bool isBlocking() override { return true; }
    };
}
