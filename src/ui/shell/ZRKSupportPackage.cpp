/*
 * Gathers the session log, the settings file and the present preset in a working folder, zips that
 * folder and shows the result to the user. create() runs the steps in order and stops with an
 * empty file if the folder or the archive cannot be made. The three contents are best effort: one
 * that is absent or cannot be copied is left out, and the archive is still built. The working
 * folder must outlive the zipping, because the zip builder reads its entries only while writing.
 */
#include "ui/shell/ZRKSupportPackage.h"

#include <sys/stat.h>

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKPluginVersion.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKReadableFile.h"
#include "core/ZRKReplacedFile.h"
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

    /**
        The largest file copied into a package. The settings file is read up to 1 MiB, and the log
        is cut back to 1 MiB at an instance's start once it passes 10 MiB: a session adds far less
        than the rest.
    */
    constexpr juce::int64 supportPackageLargestCopiedBytes = 64 * 1024 * 1024;

    /** Only the owner may read, write or enter the folder (the package holds the machine identifier). */
    constexpr mode_t ownerOnlyFolder = S_IRWXU;

    /** Made with the owner's rights only, rather than made and then changed. */
    bool createOwnerOnlyFolder (const juce::File& folder)
    {
        // mkdir also fails if the path already exists, so true means that this call made the
        // folder.
        return ::mkdir (folder.getFullPathName().toRawUTF8(), ownerOnlyFolder) == 0;
    }
}

ZRKSupportPackage::ZRKSupportPackage (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

juce::String ZRKSupportPackage::getPackageName (const juce::Time& date) const
{
    const auto* logger = owner->getLogger();
    // Without a logger the tag is empty and the name ends in an underscore.
    const auto tag = logger != nullptr ? logger->getInstanceTag() : juce::String();
    return "Vrex_" + getPluginVersionString() + "_" + date.formatted ("%Y-%m-%d") + "_" + tag;
}

juce::String ZRKSupportPackage::getPresetFileName (const juce::String& presetName)
{
    const auto legalName = juce::File::createLegalFileName (presetName);
    // The test is case-sensitive: "Bass.xml" stays as it is, while "Bass.XML" becomes
    // "Bass.XML.xml".
    return legalName.endsWith (presetExtension) ? legalName : legalName + presetExtension;
}

juce::File ZRKSupportPackage::create()
{
    const auto packageName = getPackageName (juce::Time::getCurrentTime());
    const auto supportFolder = ZRKPaths::ensureFolder (ZRKPaths::getProductFolder().getChildFile (supportFolderName), true);
    const auto packageFolder = supportFolder.getChildFile (packageName);

    // A refusal ends the run before anything in the support folder is deleted or written.
    if (! ZRKActionableIssueManager::dispatchDiskPermissionsIssue (owner, packageFolder.getFullPathName()))
        return {};

    // The name changes only with the version, day and instance tag, so an earlier run may have
    // left this folder. It would make the mkdir below fail, and its old files would end up in the
    // new archive.
    if (packageFolder.isDirectory())
        packageFolder.deleteRecursively();

    if (! createOwnerOnlyFolder (packageFolder))
    {
        packageFolder.deleteRecursively();
        _log ("Failed to create support package directory");
        return {};
    }

    _copyIntoPackage (ZRKLogger::getLogFile(), packageFolder);
    _copyIntoPackage (ZRKPaths::getProductFile (ZRKGlobalInfo::settingsFileName), packageFolder);
    _writePresetFile (packageFolder);

    const auto archive = supportFolder.getChildFile (packageName + ".zip");

    if (! _writeArchive (packageFolder, archive))
    {
        _reportFailure ("Failed to create support zip file");
        return {};
    }

    // The zip now holds everything, so the unpacked copies need not stay on the disk.
    packageFolder.deleteRecursively();
    _log ("Support package written, readable by this user only; it holds the session log, "
          "global.settings (with this machine's identifier and the user's folder paths) and the present preset: "
          + archive.getFullPathName());

    ZRKDesktop::get().revealFile (archive);

    // Without an issue manager there is no notice, but the archive is still revealed and returned.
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
    // A missing source is no failure and is not logged.
    if (! source.existsAsFile())
        return;

    const auto target = packageFolder.getChildFile (source.getFileName());

    if (target == source)
        return;

    // Read as a regular file only: a pipe or device in the file's place is left out, never waited on.
    juce::MemoryBlock content;
    juce::String problem;
    ZRKReadableFile readable (source);
    // The whole content is in memory before the target is touched, so a failed read creates no
    // target. The reader's problem text then becomes the logged reason.
    const auto copied = readable.readAll (content, supportPackageLargestCopiedBytes, problem)
                            ? ZRKReplacedFile::replaceWithData (target, content.getData(), content.getSize())
                            : juce::Result::fail (problem);

    if (copied.failed())
        _log ("Failed to copy support file: " + source.getFileName() + " (" + copied.getErrorMessage() + ")");
}

void ZRKSupportPackage::_writePresetFile (const juce::File& packageFolder)
{
    auto* presets = owner->getPresetManager();

    if (presets == nullptr)
        return;

    juce::ValueTree state;
    presets->getPresetActions().createPresetStateTree (state);

    // An invalid tree means there is no state to save, so the package goes without a preset file.
    if (! state.isValid())
        return;

    // The name comes from the current preset, but the content is the state just built.
    const auto target = packageFolder.getChildFile (getPresetFileName (presets->getCurrentPresetInfo().name));
    const auto xml = state.createXml();

    const auto written = xml != nullptr ? ZRKReplacedFile::replaceWithText (target, xml->toString())
                                        : juce::Result::fail ("the preset state has no content");

    if (written.failed())
        _log ("Failed to copy support file: " + target.getFileName() + " (" + written.getErrorMessage() + ")");
}

bool ZRKSupportPackage::_writeArchive (const juce::File& packageFolder, const juce::File& archive)
{
    juce::ZipFile::Builder builder;

    // Each entry is stored under its bare file name, so the zip shows no folder paths. Subfolders
    // are not searched.
    for (const auto& entry : packageFolder.findChildFiles (juce::File::findFiles, false, "*"))
        builder.addFile (entry, compressionLevel, entry.getFileName());

    // The archive is written beside its place, for its owner's eyes only, and moved there only
    // once complete and synced, so that a full disk or a failed write leaves no partial zip behind.
    ZRKReplacedFile file;
    juce::String error;

    // The order matters: open, write, finish, then replace. The first failure skips the rest, so
    // an earlier archive of this name is replaced only by a finished one.
    if (file.open (archive, error, ZRKReplacedFile::ownerOnly) && builder.writeToStream (file.getStream(), nullptr)
        && file.finish (error) && file.replace (error))
        return true;

    // Writing the zip to the stream fills in no error text, so an empty error means that the
    // reason is in the file's write status.
    _log ("Support archive not written: " + (error.isNotEmpty() ? error : file.getWriteStatus().getErrorMessage()));
    return false;
}

void ZRKSupportPackage::_reportFailure (const juce::String& logText)
{
    // Logged first, so the failure is recorded even when there is no issue manager to show a
    // notice.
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
