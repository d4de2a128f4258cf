#pragma once

#include <map>

#include "core/ZRKProcessorAccess.h"
#include "presets/ZRKPresetViewDataProvider.h"

class ZRKPresetManagerInterface;

/**
    The preset browser's data source on disk: the pack folders, the list files in "Presets", the
    tag cache and the favourites list of the preset manager. Writes the favourites file. Holds no
    state of its own; loadPresetLists may run on a pool thread while the rest runs on the message
    thread. Only readTagsAhead, on the tag job's thread, builds the tag cache.
*/
class ZRKDiskPresetViewDataProvider : public ZRKPresetViewDataProvider,
                                      private ZRKProcessorAccess
{
public:
    /** The name of the pack the browser saves to. */
    static constexpr const char* savePackName = "User";

    explicit ZRKDiskPresetViewDataProvider (ZRKProcessorInterface* processorInterface);

    /** The library on disk; off the message thread loadedPreset stays empty. */
    ZRKPresetLists loadPresetLists (bool withTags) override;
    bool readTagsAhead (const std::function<bool()>& shouldStop) override;
    bool isFavorite (const ZRKPresetViewModelPreset& preset) override;

    /**
        Adds or removes the favourite, writes the list to the favourites file in one step (a failed
        write leaves the old file and is reported), refreshes the preset's tags and announces it.
    */
    void setFavorite (const ZRKPresetViewModelPreset& preset, bool favourite) override;

    void loadPreset (const ZRKPresetViewModelPreset& preset) override;
    void savePreset (juce::String name, std::vector<std::string> tags) override;

private:
    void _addListPacks (ZRKPresetLists& lists, const std::multimap<std::string, ZRKPresetViewModelPreset>& presetsByName);

    ZRKPresetManagerInterface* presetManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKDiskPresetViewDataProvider)
};
