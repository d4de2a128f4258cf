#pragma once

#include "services/ZRKYesNoIssue.h"

/** The notice after a support package was made: "Contact support" opens the support page, "Done" closes it. */
class ZRKSupportInfoCollectedIssue : public ZRKIssues::YesNo
{
public:
    explicit ZRKSupportInfoCollectedIssue (ZRKProcessorInterface* processorInterface);

    std::string_view getIcon() override;
};
