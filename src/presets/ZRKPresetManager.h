#pragma once

#include <memory>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "presets/ZRKPresetManagerInterface.h"

/**
    The preset service of one instance: the favourites list (read from the "Favorites" file at
    start and again before every change), the tag cache, the record of the preset in use and the action objects that carry
    the preset operations.
*/
class ZRKPresetManager : public ZRKPresetManagerInterface,
                         private ZRKProcessorAccess
{
public:
    explicit ZRKPresetManager (ZRKProcessorInterface* processorInterface);
    ~ZRKPresetManager() override;

    ZRKPresetActions& getPresetActions() override { return *presetActions; }
    ZRKPresetTagCache& getTagCache() override { return *tagCache; }
    juce::StringArray& getFavorites() override { return *favorites; }
    ZRKSubPresetActions& getSubPresetActions() override { return *subPresetActions; }
    ZRKPresetPackActions& getPackActions() override { return *packActions; }
    ZRKCurrentPresetInfo& getCurrentPresetInfo() override { return *currentPreset; }

    /**
        The favourites as the "Favorites" file lists them: paths each followed by ";". A path whose
        name holds ";" reads back whole.
    */
    static juce::StringArray readFavoritesFile (const juce::File& favoritesFile);

    /**
        Adds the path to the favourites or removes it (ignoring case) and rewrites the file. Under
        the machine-wide favourites lock the list is first read again from the file, so that the
        changes other instances wrote meanwhile are kept, and the list takes the merged favourites.
        Returns false, with the old file untouched, when the file could not be written.
    */
    static bool changeFavorite (const juce::File& favoritesFile, juce::StringArray& favorites,
                                const juce::String& path, bool favourite);

    /**
        Writes the favourites as readFavoritesFile reads them (UTF-8 without a byte-order mark) to
        a temporary file that then replaces the old one; empty entries are left out. Returns false,
        with the old file untouched, when the text could not be written.
    */
    static bool writeFavoritesFile (const juce::File& favoritesFile, const juce::StringArray& favorites);

private:
    ZRKLifecycleMark lifecycle { "ZRKPresetManager" };

    // Declaration order is creation order; they go in reverse.
    std::unique_ptr<juce::StringArray> favorites;
    std::unique_ptr<ZRKPresetTagCache> tagCache;
    std::unique_ptr<ZRKPresetActions> presetActions;
    std::unique_ptr<ZRKSubPresetActions> subPresetActions;
    std::unique_ptr<ZRKPresetPackActions> packActions;
    std::unique_ptr<ZRKCurrentPresetInfo> currentPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetManager)
};
