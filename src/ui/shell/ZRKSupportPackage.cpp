#include "ui/shell/ZRKSupportPackage.h"

#include <sys/stat.h>

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKPluginVersion.h"
#include "core/ZRKProcessorInterface.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "services/ZRKActionableIssueManager.h"
#include "services/ZRKDesktop.h"
#include "services/ZRKNotificationIssue.h"
#include "ui/shell/ZRKSupportInfoCollectedIssue.h"

namespace
{
    const juce::String supportFolderName { "Support" };
    const juce::String presetExtension { ".xml" };
    constexpr int archiveBufferSize = 16384;

    /** Only the owner may read, write or enter the folder (the package holds the machine identifier). */
    constexpr mode_t ownerOnlyFolder = S_IRWXU;
    constexpr mode_t ownerOnlyFile = S_IRUSR | S_IWUSR;

    bool restrictToOwner (const juce::File& entry, mode_t mode)
    {
        return ::chmod (entry.getFullPathName().toRawUTF8(), mode) == 0;
    }
}

ZRKSupportPackage::ZRKSupportPackage (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

juce::String ZRKSupportPackage::getPackageName (const juce::Time& date) const
{
    const auto* logger = owner->getLogger();
    const auto tag = logger != nullptr ? logger->getInstanceTag() : juce::String();
    return "Vrex_" + getPluginVersionString() + "_" + date.formatted ("%Y-%m-%d") + "_" + tag;
}

juce::String ZRKSupportPackage::getPresetFileName (const juce::String& presetName)
{
    const auto legalName = juce::File::createLegalFileName (presetName);
    return legalName.endsWith (presetExtension) ? legalName : legalName + presetExtension;
}

juce::File ZRKSupportPackage::create()
{
    const auto packageName = getPackageName (juce::Time::getCurrentTime());
    const auto supportFolder = ZRKPaths::ensureFolder (ZRKPaths::getProductFolder().getChildFile (supportFolderName), true);
    const auto packageFolder = supportFolder.getChildFile (packageName);

    if (! ZRKActionableIssueManager::dispatchDiskPermissionsIssue (owner, packageFolder.getFullPathName()))
        return {};

    if (packageFolder.isDirectory())
        packageFolder.deleteRecursively();

    if (! packageFolder.createDirectory() || ! restrictToOwner (packageFolder, ownerOnlyFolder))
    {
        packageFolder.deleteRecursively();
        _log ("Failed to create support package directory");
        return {};
    }

    _copyIntoPackage (ZRKLogger::getLogFile(), packageFolder);
    _copyIntoPackage (ZRKPaths::getProductFile (ZRKGlobalInfo::settingsFileName), packageFolder);
    _writePresetFile (packageFolder);

    const auto archive = supportFolder.getChildFile (packageName + ".zip");

    if (archive.existsAsFile())
        archive.deleteFile();

    if (! _writeArchive (packageFolder, archive))
    {
        _reportFailure ("Failed to create support zip file");
        return {};
    }

    packageFolder.deleteRecursively();
    _log ("Support package written, readable by this user only; it holds the session log, "
          "global.settings (with this machine's identifier and the user's folder paths) and the present preset: "
          + archive.getFullPathName());

    ZRKDesktop::get().revealFile (archive);

    if (auto* issues = owner->getIssueManager())
        issues->addIssue (std::make_shared<ZRKSupportInfoCollectedIssue> (owner), true, true);

    return archive;
}

void ZRKSupportPackage::_log (const juce::String& text)
{
    owner->getLogStream().beginEntry (logLevel).appendString (text);
}

void ZRKSupportPackage::_copyIntoPackage (const juce::File& source, const juce::File& packageFolder)
{
    if (! source.existsAsFile())
        return;

    const auto target = packageFolder.getChildFile (source.getFileName());

    if (target == source)
        return;

    target.deleteFile();

    if (! source.copyFileTo (target))
        _log ("Failed to copy support file: " + source.getFileName());
}

void ZRKSupportPackage::_writePresetFile (const juce::File& packageFolder)
{
    auto* presets = owner->getPresetManager();

    if (presets == nullptr)
        return;

    juce::ValueTree state;
    presets->getPresetActions().createPresetStateTree (state);

    if (! state.isValid())
        return;

    const auto target = packageFolder.getChildFile (getPresetFileName (presets->getCurrentPresetInfo().name));
    const auto xml = state.createXml();

    if (xml == nullptr || ! xml->writeTo (target))
        _log ("Failed to copy support file: " + target.getFileName());
}

bool ZRKSupportPackage::_writeArchive (const juce::File& packageFolder, const juce::File& archive)
{
    juce::ZipFile::Builder builder;

    for (const auto& entry : packageFolder.findChildFiles (juce::File::findFiles, false, "*"))
        builder.addFile (entry, compressionLevel, entry.getFileName());

    // The archive is written beside its place and moved there only once complete, so that a
    // full disk or a failed write leaves no partial zip behind.
    juce::TemporaryFile temporary (archive, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream (temporary.getFile(), archiveBufferSize);

        if (! stream.openedOk() || ! restrictToOwner (temporary.getFile(), ownerOnlyFile))
            return false;

        if (! builder.writeToStream (stream, nullptr))
            return false;

        stream.flush();

        if (stream.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary() && archive.existsAsFile();
}

void ZRKSupportPackage::_reportFailure (const juce::String& logText)
{
    _log (logText);

    if (auto* issues = owner->getIssueManager())
    {
        auto notice = std::make_shared<ZRKIssues::Notification> (owner);
        notice->title = "Support info not collected";
        notice->message = "The support package could not be written.";
        notice->prompt = "Please check the free space of your disk.";
        issues->addIssue (notice, true, true);
    }
}
