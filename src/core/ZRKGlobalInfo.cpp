#include "core/ZRKGlobalInfo.h"

#include "core/ZRKBoundedXml.h"
#include "core/ZRKFileLock.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMachineIdentifier.h"
#include "core/ZRKPaths.h"
#include "core/ZRKReadableFile.h"
#include "core/ZRKReplacedFile.h"

namespace
{
    constexpr double frameRatesHz[] { 15.0, 30.0, 60.0 }; // indexed by FRAME_RATE_INDEX
    constexpr double globalInfoMillisecondsPerSecond = 1000.0;
    /** Past this the save is left for the next one; the changes stay until one is written. */
    constexpr int fileLockTimeOutMs = 5000;

    const char* const backupSuffix = ".bak";
    const char* const settingsBackupFailedPrefix = "Cannot back up the damaged global settings: ";
}

ZRKGlobalInfo::ZRKGlobalInfo (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
    // The weak-reference master exists before any thread may queue a change through it.
    masterReference.getSharedPointer (this);
    tree.addListener (this);
    published.publish (tree);
    loadFromFile();

    // Stored here, on whichever thread creates the instance: nothing else sees the tree yet.
    _storeIfMissing (tooltipStateId, true);
    _storeIfMissing (frameRateIndexId, 2);
    _storeIfMissing (crashLogId, false);
    _storeIfMissing (enableOpenGlId, false);

    // A machine without a system id keeps a random one here, so its identifier stays the same.
    if (ZRKMachineIdentifier::readSystemMachineId().isEmpty())
        _storeIfMissing (fallbackMachineIdId, juce::Uuid().toString());
}

ZRKGlobalInfo::~ZRKGlobalInfo()
{
    tree.removeListener (this);
}

juce::File ZRKGlobalInfo::getSettingsFile() const
{
    return ZRKPaths::getProductFile (settingsFileName);
}

juce::File ZRKGlobalInfo::getBackupFile() const
{
    return ZRKPaths::getProductFile (juce::String (settingsFileName) + backupSuffix);
}

juce::ValueTree ZRKGlobalInfo::_readSettingsFile (juce::String& problem, juce::MemoryBlock& damagedBytes, bool& notReadWhole) const
{
    problem.clear();
    damagedBytes.reset();
    notReadWhole = false;
    const auto file = getSettingsFile();
    ZRKReadableFile readable (file);

    // Nothing there is no fault; something that cannot be read as a file (a pipe, a folder, a
    // file without read access) is left alone, and the settings start from their defaults.
    if (! readable.isOpen())
    {
        if (file.exists())
            problem = readable.describeRefusal ("settings file");

        return {};
    }

    juce::MemoryBlock bytes;

    if (! readable.readAll (bytes, xmlLimits.maxBytes, problem))
    {
        notReadWhole = true;
        return {};
    }

    if (const auto xml = ZRKBoundedXml::parseBytes (bytes.getData(), bytes.getSize(), xmlLimits, problem))
        return juce::ValueTree::fromXml (*xml);

    damagedBytes = std::move (bytes);
    return {};
}

juce::String ZRKGlobalInfo::_keepDamagedCopy (const juce::MemoryBlock& damagedBytes) const
{
    if (damagedBytes.isEmpty())
        return {};

    const auto backup = ZRKReplacedFile::replaceWithData (getBackupFile(), damagedBytes.getData(), damagedBytes.getSize());
    return backup.failed() ? backup.getErrorMessage() : juce::String();
}

void ZRKGlobalInfo::loadFromFile()
{
    const juce::ScopedLock changing (changeLock);
    juce::String problem;
    juce::MemoryBlock damagedBytes;
    bool notReadWhole = false;
    const auto loaded = _readSettingsFile (problem, damagedBytes, notReadWhole);

    if (loaded.isValid())
    {
        // Refilled in place rather than replaced, so bindings and listeners keep their tree.
        const juce::ScopedValueSetter<bool> refillingScope (refilling, true);
        tree.copyPropertiesAndChildrenFrom (loaded, nullptr);
        unsavedChanges.clear();
        published.publish (tree);
    }
    else if (problem.isNotEmpty())
    {
        ZRKLogger::writeUnfiltered ("Failed to parse global.settings file. path=" + getSettingsFile().getFullPathName() + ": " + problem,
                                    ZRKLogger::error);
    }

    // The backup is shared by every instance too, so it is written under the settings' lock.
    if (! damagedBytes.isEmpty())
    {
        ZRKFileLock machineLock (getSettingsFile());

        const auto notKept = machineLock.enter (fileLockTimeOutMs) ? _keepDamagedCopy (damagedBytes) : machineLock.describeRefusal();

        if (notKept.isNotEmpty())
            ZRKLogger::writeUnfiltered (settingsBackupFailedPrefix + notKept, ZRKLogger::error);
    }

    _applyFrameRateIndex();

    devFeaturesMode = static_cast<bool> (tree.getProperty (devFeaturesModeId, false));

    if (devFeaturesMode)
        tree.getOrCreateChildWithName (devFeaturesTreeId, nullptr);
}

juce::ValueTree ZRKGlobalInfo::_mergeInto (juce::ValueTree base) const
{
    for (const auto& change : unsavedChanges)
    {
        const auto inRoot = change.section.isNull();
        const auto source = inRoot ? tree : tree.getChildWithName (change.section);
        auto target = inRoot ? base : base.getOrCreateChildWithName (change.section, nullptr);

        if (source.hasProperty (change.key))
            target.setProperty (change.key, source[change.key], nullptr);
        else
            target.removeProperty (change.key, nullptr);
    }

    return base;
}

void ZRKGlobalInfo::saveToFile()
{
    const auto file = getSettingsFile();
    const auto path = file.getFullPathName();
    const juce::ScopedLock changing (changeLock);

    // A file or folder the user made read-only stays as it is; the changes wait for a save that may write.
    if (const auto refusal = ZRKPaths::findWriteRefusal (file); refusal.isNotEmpty())
    {
        _logUnsaved (refusal);
        return;
    }

    // Every other holder, in this process or another, waits; nothing is written without the lock.
    ZRKFileLock machineLock (file);

    if (! machineLock.enter (fileLockTimeOutMs))
    {
        _logUnsaved (machineLock.describeRefusal());
        return;
    }

    // Another instance may have written since this one read the file: start from what is there now.
    juce::String unread;
    juce::MemoryBlock damagedBytes;
    bool notReadWhole = false;
    const auto onDisk = _readSettingsFile (unread, damagedBytes, notReadWhole);

    // A file that holds no settings is replaced only once a copy of it is kept: the user's file is never lost.
    if (const auto notKept = notReadWhole ? "it " + unread : _keepDamagedCopy (damagedBytes); notKept.isNotEmpty())
    {
        _logUnsaved ("the damaged settings file " + path + " is kept as it is, as it could not be backed up: " + notKept);
        return;
    }

    const auto merged = onDisk.isValid() ? _mergeInto (onDisk) : tree.createCopy();
    const auto text = merged.createXml()->toString();

    if (ZRKReadableFile::readText (file, xmlLimits.maxBytes, unread) == text)
    {
        unsavedChanges.clear();
    }
    else if (const auto written = ZRKReplacedFile::replaceWithText (file, text, "\r\n"); written.wasOk())
    {
        unsavedChanges.clear();
    }
    else
    {
        ZRKLogger::writeUnfiltered ("Failed to write global settings file: " + path + " (" + written.getErrorMessage() + ")", ZRKLogger::error);
        return;
    }

    lastUnsavedReason.clear();
}

void ZRKGlobalInfo::_logUnsaved (const juce::String& reason)
{
    // Once for each reason, not for every change it holds back.
    if (reason == lastUnsavedReason)
        return;

    lastUnsavedReason = reason;
    ZRKLogger::writeUnfiltered ("Global settings not saved, the change is kept for the next save: " + reason, ZRKLogger::error);
}

juce::var ZRKGlobalInfo::getProperty (const juce::Identifier& key, const juce::var& defaultValue) const
{
    return published.getProperty (key, defaultValue);
}

bool ZRKGlobalInfo::isPointingToStaging() const
{
    return static_cast<bool> (published.getProperty (pointToStagingId, false));
}

bool ZRKGlobalInfo::_queueForMessageThread (std::function<void (ZRKGlobalInfo&)> change)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr || juce::MessageManager::existsAndIsCurrentThread())
        return false;

    // Dropped when the settings go first: what jobs store is what the update server answered,
    // which the next instance's check asks for and stores again.
    juce::MessageManager::callAsync ([self = juce::WeakReference<ZRKGlobalInfo> (this), change = std::move (change)]
    {
        if (auto* settings = self.get())
            change (*settings);
    });

    return true;
}

void ZRKGlobalInfo::setProperty (const juce::Identifier& key, const juce::var& value)
{
    if (! _queueForMessageThread ([key, value] (ZRKGlobalInfo& settings) { settings.setProperty (key, value); }))
        _store (key, value);
}

void ZRKGlobalInfo::setPropertyIfMissing (const juce::Identifier& key, const juce::var& value)
{
    if (! _queueForMessageThread ([key, value] (ZRKGlobalInfo& settings) { settings.setPropertyIfMissing (key, value); }))
        _storeIfMissing (key, value);
}

void ZRKGlobalInfo::_store (const juce::Identifier& key, const juce::var& value)
{
    const juce::ScopedLock changing (changeLock);
    const auto changed = ! tree.hasProperty (key) || ! tree[key].equalsWithSameType (value);
    tree.setProperty (key, value, nullptr);

    if (changed)
        saveToFile();
}

void ZRKGlobalInfo::_storeIfMissing (const juce::Identifier& key, const juce::var& value)
{
    const juce::ScopedLock changing (changeLock);

    if (! tree.hasProperty (key))
        _store (key, value);
}

bool ZRKGlobalInfo::hasDevFeature (const juce::Identifier& feature) const
{
    return devFeaturesMode && published.read()->getChildWithName (devFeaturesTreeId).hasProperty (feature);
}

bool ZRKGlobalInfo::getDevFeature (const juce::Identifier& feature) const
{
    return devFeaturesMode && static_cast<bool> (published.read()->getChildWithName (devFeaturesTreeId).getProperty (feature, false));
}

void ZRKGlobalInfo::setDevFeature (const juce::Identifier& feature, bool enabled)
{
    if (! devFeaturesMode)
        return;

    if (_queueForMessageThread ([feature, enabled] (ZRKGlobalInfo& settings) { settings.setDevFeature (feature, enabled); }))
        return;

    const juce::ScopedLock changing (changeLock);
    auto features = tree.getOrCreateChildWithName (devFeaturesTreeId, nullptr);
    const auto changed = ! features.hasProperty (feature) || static_cast<bool> (features[feature]) != enabled;
    features.setProperty (feature, enabled, nullptr);

    if (changed)
        saveToFile();
}

void ZRKGlobalInfo::_applyFrameRateIndex()
{
    if (! tree.hasProperty (frameRateIndexId))
        return;

    // An index outside the table keeps the rate in use.
    const auto index = static_cast<int> (tree[frameRateIndexId]);

    if (! juce::isPositiveAndBelow (index, static_cast<int> (std::size (frameRatesHz))))
        return;

    frameRate = frameRatesHz[index];
    frameIntervalMs = globalInfoMillisecondsPerSecond / frameRatesHz[index];
}

void ZRKGlobalInfo::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    if (! refilling)
        published.publish (tree);
}

void ZRKGlobalInfo::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    if (! refilling)
        published.publish (tree);
}

void ZRKGlobalInfo::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    if (changedTree == tree && property == frameRateIndexId)
        _applyFrameRateIndex();

    if (refilling)
        return;

    published.publish (tree);
    UnsavedChange change;

    if (changedTree == tree)
        change = { {}, property };
    else if (changedTree.getParent() == tree)
        change = { changedTree.getType(), property };
    else
        return;

    if (std::find (unsavedChanges.begin(), unsavedChanges.end(), change) == unsavedChanges.end())
        unsavedChanges.push_back (change);
}
