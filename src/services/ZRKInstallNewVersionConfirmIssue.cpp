/*
 * Builds the buttons of the confirmation step between the install offer and the request to quit.
 * "Continue" leads on to the installer popup, while "Cancel" goes back by queueing a new install
 * offer. Both actions return true, which finishes this issue.
 */
#include "services/ZRKInstallNewVersionConfirmIssue.h"

#include "core/ZRKProcessorInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKDesktop.h"
#include "services/ZRKForcedVersionInstallerPopup.h"
#include "services/ZRKInstallNewVersionIssue.h"
#include "services/ZRKUpdateIssueActions.h"

ZRKIssues::InstallNewVersionConfirm::InstallNewVersionConfirm (ZRKProcessorInterface* processorInterface, juce::String installer,
                                                               juce::String newVersion, bool isForced, bool isStandalone)
    : IssueBase (processorInterface), installerFile (std::move (installer)), version (std::move (newVersion)),
      forced (isForced), standalone (isStandalone)
{
}

std::vector<ZRKIssues::IssueBase::ButtonDescription> ZRKIssues::InstallNewVersionConfirm::getButtonDescriptions()
{
    // The actions capture copies of these values instead of this issue, so they stay valid after
    // the issue has been removed and destroyed. The processor is captured as a plain pointer and
    // must outlive them.
    auto* processor = owner;
    const auto installer = installerFile;
    const auto newVersion = version;
    const auto isForced = forced;
    const auto isStandalone = standalone;

    ButtonDescription proceed { "Continue", [processor, installer, isForced, isStandalone]
    {
        // Without an issue manager the popup is skipped, but the installer is still revealed.
        if (auto* issues = processor->getIssueManager())
            issues->addIssue (std::make_shared<ForcedVersionInstallerPopup> (processor, isForced, isStandalone), false, false);

        // Only shown: the user starts the installer after quitting the host.
        ZRKDesktop::get().revealFile (juce::File (installer));
        return true;
    } };

    if (forced)
        return { proceed };

    ButtonDescription cancel { "Cancel", [processor, installer, newVersion]
    {
        // This button exists only when the update is not forced, hence the fixed false for the new
        // offer.
        if (auto* issues = processor->getIssueManager())
            issues->addIssue (std::make_shared<InstallNewVersion> (processor, installer, newVersion, false), false, false);

        ZRKUpdateIssueActions::hidePopup (processor);
        return true;
    } };

    return { cancel, proceed };
}
