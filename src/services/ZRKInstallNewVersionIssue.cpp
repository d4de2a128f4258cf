/*
 * Offers an installer that is already on disk, with wording, icon and buttons that depend on
 * whether the update is forced. "Install" does not install anything itself: it queues a
 * confirmation issue and finishes this one.
 */
#include "services/ZRKInstallNewVersionIssue.h"

#include "core/ZRKProcessorInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKInstallNewVersionConfirmIssue.h"
#include "services/ZRKIssueIcons.h"
#include "services/ZRKUpdateIssueActions.h"
#include "services/ZRKUpdateSettings.h"

ZRKIssues::InstallNewVersion::InstallNewVersion (ZRKProcessorInterface* processorInterface, juce::String installer,
                                                 juce::String newVersion, bool isForced)
    : IssueBase (processorInterface), installerFile (std::move (installer)), version (std::move (newVersion)), forced (isForced)
{
    if (forced)
        ZRKUpdateIssueActions::removeDownloadProgressNotices (owner);
}

// The message is part of the default identifier, so optional offers for "1.2.0" and "1.3.0" count
// as different issues. The forced text names no version, so forced offers for different versions
// share one identifier.
juce::String ZRKIssues::InstallNewVersion::getMessage()
{
    return forced ? "Please install the new version." : "Version " + version + " is ready to install.";
}

std::string_view ZRKIssues::InstallNewVersion::getIcon()
{
    return forced ? kIssueIconUpdateRequired : kIssueIconUpdateAvailable;
}

bool ZRKIssues::InstallNewVersion::showsOnEditorOpen()
{
    return ZRKUpdateIssueActions::isLastKnownVersionShown (owner);
}

std::vector<ZRKIssues::IssueBase::ButtonDescription> ZRKIssues::InstallNewVersion::getButtonDescriptions()
{
    // Copies are captured so that the action does not depend on this issue still existing when it
    // runs.
    auto* processor = owner;
    const auto installer = installerFile;
    const auto newVersion = version;
    const auto isForced = forced;

    ButtonDescription install { "Install", [processor, installer, newVersion, isForced]
    {
        // The ignored version is reset before the confirmation is queued, and even when there is
        // no issue manager to queue it. Whether the plug-in runs standalone is asked at the click,
        // not when the button is built.
        ZRKUpdateSettings::resetIgnoredVersion (processor);

        if (auto* issues = processor->getIssueManager())
            issues->addIssue (std::make_shared<InstallNewVersionConfirm> (processor, installer, newVersion, isForced,
                                                                          ZRKUpdateIssueActions::isStandalone (processor)),
                              false, false);
        return true;
    } };

    if (forced)
        return { install };

    return { ZRKUpdateIssueActions::makeIgnoreButton (processor), install };
}
