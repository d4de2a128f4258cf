#pragma once

#include <functional>
#include <string>
#include <vector>

#include "presets/ZRKPresetLists.h"

/** The preset browser's data source: what can be shown, favourites, loading and saving. */
class ZRKPresetViewDataProvider
{
public:
    virtual ~ZRKPresetViewDataProvider() = default;

    /**
        Every pack, preset and list; tags only with withTags, and only once readTagsAhead has read
        them (tagsPending says they are still to come). May be called from a pool thread.
    */
    virtual ZRKPresetLists loadPresetLists (bool withTags) = 0;

    /**
        Reads every preset's tags ahead, so that the next loadPresetLists with tags is cheap; runs
        on a pool thread. Gives up when shouldStop answers true, returning false.
    */
    virtual bool readTagsAhead (const std::function<bool()>& shouldStop) = 0;

    virtual bool isFavorite (const ZRKPresetViewModelPreset& preset) = 0;
    virtual void setFavorite (const ZRKPresetViewModelPreset& preset, bool favourite) = 0;
    virtual void loadPreset (const ZRKPresetViewModelPreset& preset) = 0;

    /** Saves the present state under the name (UTF-8 tags) into the user pack. */
    virtual void savePreset (juce::String name, std::vector<std::string> tags) = 0;
};
