/*
 * Turns what the preset manager knows about the disk into the lists the preset browser shows, and
 * passes the browser's favourite, load and save requests back to it. loadPresetLists scans the
 * packs first and indexes their presets by name; _addListPacks then resolves the list files
 * against that index, so a list holds only presets the scan found. Tags come from the shared
 * cache, which readTagsAhead fills separately. The public methods first test presetManager, which
 * is null when there is no processor interface, and then do nothing or return an empty or neutral
 * result.
 */
#include "presets/ZRKDiskPresetViewDataProvider.h"

#include <juce_events/juce_events.h>

#include "core/ZRKLogger.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManager.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "presets/ZRKPresetNotices.h"
#include "presets/ZRKPresetPackActions.h"
#include "presets/ZRKPresetTagCache.h"
#include "services/ZRKIssueIcons.h"
#include "services/ZRKNotificationIssue.h"

namespace
{
    // View models hold UTF-8 std::string while the preset manager works with juce::String; this
    // and fromUtf8 convert between them.
    std::string toUtf8 (const juce::String& text)
    {
        return text.toStdString();
    }

    juce::String fromUtf8 (const std::string& text)
    {
        return juce::String::fromUTF8 (text.c_str(), static_cast<int> (text.size()));
    }
}

ZRKDiskPresetViewDataProvider::ZRKDiskPresetViewDataProvider (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      presetManager (processorInterface != nullptr ? processorInterface->getPresetManager() : nullptr)
{
}

bool ZRKDiskPresetViewDataProvider::readTagsAhead (const std::function<bool()>& shouldStop)
{
    // Without a manager there is nothing to build, which counts as done.
    return presetManager == nullptr || presetManager->getTagCache().ensureBuilt (shouldStop);
}

ZRKPresetLists ZRKDiskPresetViewDataProvider::loadPresetLists (bool withTags)
{
    ZRKPresetLists lists;

    if (presetManager == nullptr)
        return lists;

    // The cache is built by the tag job, never here: until it is, the lists go without tags and say so.
    auto& tagCache = presetManager->getTagCache();
    // Pending is set only when tags were asked for, so a caller that did not want them is not told
    // to wait.
    lists.tagsPending = withTags && ! tagCache.isBuilt();

    // The record of the preset in use is written on the message thread without a lock: a reading
    // on a pool thread (the tag job's, which only warms the tag cache) leaves loadedPreset empty.
    const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    const auto& record = presetManager->getCurrentPresetInfo();
    // The thread test comes first so that && stops before record.isSet is read on another thread;
    // the name and pack below are then left unread too.
    const auto loadedIsSet = onMessageThread && record.isSet;
    const auto loadedName = loadedIsSet ? toUtf8 (record.name) : std::string();
    const auto loadedPack = loadedIsSet ? toUtf8 (record.packName) : std::string();

    // A multimap, because presets in different packs can share a name; the pack is told apart
    // later, in _addListPacks.
    std::multimap<std::string, ZRKPresetViewModelPreset> presetsByName;

    for (const auto& packRecord : presetManager->getPackActions().scanPresetPacks())
    {
        const ZRKPresetViewModelPack pack { toUtf8 (packRecord.name), packRecord.type, juce::File (packRecord.folderPath) };

        for (const auto& path : packRecord.presetFiles)
        {
            const juce::File file (path);
            ZRKPresetViewModelPreset preset { toUtf8 (file.getFileNameWithoutExtension()), pack.name, pack.type, file };
            std::vector<std::string> tags;

            // The cache answers under its own lock: the tag job may be filling it at the same time.
            if (juce::StringArray cached; withTags && tagCache.findTags (path, cached))
                for (const auto& tag : cached)
                    tags.push_back (toUtf8 (tag));

            // Name and pack must both match: with "Deep" in packs "Bass" and "User", a record
            // naming "User" marks only the second.
            if (loadedIsSet && preset.name == loadedName && preset.packName == loadedPack)
                lists.loadedPreset = preset;

            // The index takes a copy, and so does loadedPreset above; both must come before the
            // next line moves the preset away.
            presetsByName.emplace (preset.name, preset);
            lists.scannedPresets.emplace_back (std::move (preset), std::move (tags));
        }

        // Added even when the pack holds no presets, so empty packs are listed as well.
        lists.scannedPacks.push_back (pack);
    }

    _addListPacks (lists, presetsByName);
    return lists;
}

// Relies on the caller having checked presetManager and finished the index. A listed path is
// matched by file name and parent folder name, not by full path: one ending in "Bass/Deep" plus an
// extension looks up "Deep" and takes the entry whose pack is "Bass". Paths without a match are
// dropped silently.
void ZRKDiskPresetViewDataProvider::_addListPacks (ZRKPresetLists& lists,
                                                    const std::multimap<std::string, ZRKPresetViewModelPreset>& presetsByName)
{
    auto& packActions = presetManager->getPackActions();
    std::vector<ZRKPresetPackRecord> listRecords;

    // The search is not recursive: only text files directly in the presets folder are read as
    // lists.
    for (const auto& listFile : ZRKPaths::getPresetsFolder().findChildFiles (juce::File::findFiles, false, "*.txt"))
    {
        auto result = packActions.readPresetListFile (listFile.getFullPathName());

        // The message is logged whether or not the read succeeded; ok alone decides if the list is
        // used.
        if (result.message.isNotEmpty())
            owner->getLogStream().beginEntry (ZRKLogger::warn).appendString (result.message).flush();

        if (result.ok)
            listRecords.push_back (std::move (result.pack));
    }

    for (const auto& record : listRecords)
    {
        const ZRKPresetViewModelPack pack { toUtf8 (record.name), record.type, juce::File (record.folderPath) };
        // Indexing creates the entry at once, so a list whose presets are all missing still
        // appears, empty. Lists with equal pack keys share one entry.
        auto& presets = lists.presetLists[pack];

        for (const auto& path : record.presetFiles)
        {
            const juce::File file (path);
            const auto folderName = file.getParentDirectory().getFileNameWithoutExtension();
            const auto [first, last] = presetsByName.equal_range (toUtf8 (file.getFileNameWithoutExtension()));

            for (auto entry = first; entry != last; ++entry)
            {
                if (fromUtf8 (entry->second.packName) == folderName)
                {
                    presets.insert (entry->second);
                    // One preset per listed path is enough, so the search ends at the first pack
                    // that matches.
                    break;
                }
            }
        }
    }
}

bool ZRKDiskPresetViewDataProvider::isFavorite (const ZRKPresetViewModelPreset& preset)
{
    // The true makes the comparison ignore case, as ZRKFavorites does when it adds or removes a
    // path.
    return presetManager != nullptr && presetManager->getFavorites().contains (preset.filePath.getFullPathName(), true);
}

void ZRKDiskPresetViewDataProvider::setFavorite (const ZRKPresetViewModelPreset& preset, bool favourite)
{
    if (presetManager == nullptr)
        return;

    const auto path = preset.filePath.getFullPathName();
    // The result is not used here: the tags are refreshed and the change announced even if the
    // favourite is still waiting to be saved.
    presetManager->changeFavorite (path, favourite);

    presetManager->getTagCache().updateTagsForFile (path);

    if (auto* bus = owner->getMessageManager())
        bus->postMessage ("PRESET_FAVORITE_CHANGED", preset.filePath.getFileNameWithoutExtension(), favourite);
}

void ZRKDiskPresetViewDataProvider::loadPreset (const ZRKPresetViewModelPreset& preset)
{
    if (presetManager != nullptr)
        presetManager->getPresetActions().loadDiskBasedPresetFile (preset.filePath, fromUtf8 (preset.packName));
}

void ZRKDiskPresetViewDataProvider::savePreset (juce::String name, std::vector<std::string> tags)
{
    if (presetManager == nullptr)
        return;

    juce::StringArray tagTexts;

    for (const auto& tag : tags)
        tagTexts.add (fromUtf8 (tag));

    // Saving from the browser goes to the fixed pack savePackName, whatever pack the current
    // preset came from.
    presetManager->getPresetActions().saveCurrentPreset (name, tagTexts, savePackName);
}
