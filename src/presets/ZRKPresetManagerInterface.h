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

    /** Saving, listing and loading sub-presets of single nodes and curves. */
    virtual ZRKSubPresetActions& getSubPresetActions() = 0;

    /** Pack scanning and list files. */
    virtual ZRKPresetPackActions& getPackActions() = 0;

    /** The record of the preset in use. */
    virtual ZRKCurrentPresetInfo& getCurrentPresetInfo() = 0;
};
