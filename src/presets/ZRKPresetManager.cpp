/*
 * Creates and owns the favourites, the tag cache, the action objects and the record of the preset
 * in use, and hands them out by reference, so those references last only as long as the manager.
 * Favourite changes go straight to the favourites object. When it cannot write its file it calls
 * back through onCannotSave, which turns the reason into a notice queued for the user.
 */
#include "presets/ZRKPresetManager.h"

#include "core/ZRKPaths.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKFavorites.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetNotices.h"
#include "presets/ZRKPresetPackActions.h"
#include "presets/ZRKPresetTagCache.h"
#include "presets/ZRKSubPresetActions.h"
#include "services/ZRKIssueIcons.h"
#include "services/ZRKNotificationIssue.h"

ZRKPresetManager::ZRKPresetManager (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      favorites (std::make_unique<ZRKFavorites> (ZRKPaths::getFavoritesFile())),
      tagCache (std::make_unique<ZRKPresetTagCache> (processorInterface)),
      presetActions (std::make_unique<ZRKPresetActions> (processorInterface)),
      subPresetActions (std::make_unique<ZRKSubPresetActions> (processorInterface)),
      packActions (std::make_unique<ZRKPresetPackActions> (processorInterface)),
      currentPreset (std::make_unique<ZRKCurrentPresetInfo>())
{
    // Needs the record to exist already, so it runs in the body, after the member initialisers.
    setPresetMetaDefaults (*currentPreset);

    // Captures the processor pointer and a copy of the file, not the manager itself.
    favorites->onCannotSave = [processorInterface, file = ZRKPaths::getFavoritesFile()] (const juce::String& reason)
    {
        // The text adds its own full stop after the reason.
        ZRKPresetNotices::queue (processorInterface, ZRKPresetNotices::make (processorInterface, "Unable to save favorites",
                                                                             "The favorites could not be written to "
                                                                                 + ZRKPresetNotices::quoted (file.getFullPathName()) + ": "
                                                                                 + reason + ".",
                                                                             "Please check folder permissions or contact support.",
                                                                             kIssueIconWarning));
    };
}

// Defined here because unique_ptr needs the complete types to delete them, and the header only
// forward-declares them.
ZRKPresetManager::~ZRKPresetManager() = default;

juce::StringArray& ZRKPresetManager::getFavorites()
{
    // This is the live list, not a copy: editing it changes the favourites in memory but does not
    // save them, which changeFavorite does.
    return favorites->getPaths();
}

bool ZRKPresetManager::changeFavorite (const juce::String& path, bool favourite)
{
    return favorites->change (path, favourite);
}
