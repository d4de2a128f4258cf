#pragma once

#include <juce_core/juce_core.h>

class ZRKPresetActions;
class ZRKPresetTagCache;
class ZRKPresetPackActions;
class ZRKSubPresetActions;
struct ZRKCurrentPresetInfo;

/** Presets, favourites and the preset in use of one instance. */
class ZRKPresetManagerInterface
{
public:
    virtual ~ZRKPresetManagerInterface() = default;

    /** Loading, applying, saving and building preset state trees. */
    virtual ZRKPresetActions& getPresetActions() = 0;

    /** The tags of every preset file, filled on first use. */
    virtual ZRKPresetTagCache& getTagCache() = 0;

    /** Full paths of the favourite preset files; the browser's data source edits it. */
    virtual juce::StringArray& getFavorites() = 0;

    /**
        Adds the path to the favourites or removes it (ignoring case) and saves them for every
        instance; true when saved. A change that could not be saved is kept, saved later, and the
        user is told.
    */
    virtual bool changeFavorite (const juce::String& path, bool favourite) = 0;

    /** Saving, listing and loading sub-presets of single nodes and curves. */
    virtual ZRKSubPresetActions& getSubPresetActions() = 0;

    /** Pack scanning and list files. */
    virtual ZRKPresetPackActions& getPackActions() = 0;

    /** The record of the preset in use. */
    virtual ZRKCurrentPresetInfo& getCurrentPresetInfo() = 0;
};
