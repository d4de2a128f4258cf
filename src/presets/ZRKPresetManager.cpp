#include "presets/ZRKPresetManager.h"

#include "core/ZRKPaths.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetPackActions.h"
#include "presets/ZRKPresetTagCache.h"

ZRKPresetManager::ZRKPresetManager (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      favorites (std::make_unique<juce::StringArray> (readFavoritesFile (ZRKPaths::getFavoritesFile()))),
      tagCache (std::make_unique<ZRKPresetTagCache> (processorInterface)),
      presetActions (std::make_unique<ZRKPresetActions> (processorInterface)),
      packActions (std::make_unique<ZRKPresetPackActions> (processorInterface)),
      currentPreset (std::make_unique<ZRKCurrentPresetInfo>())
{
    setPresetMetaDefaults (*currentPreset);
}

ZRKPresetManager::~ZRKPresetManager() = default;

juce::StringArray ZRKPresetManager::readFavoritesFile (const juce::File& favoritesFile)
{
    juce::StringArray paths;
    const auto text = favoritesFile.loadFileAsString();

    if (text.isEmpty())
        return paths;

    juce::StringArray entries;
    entries.addTokens (text, ";", {});

    // Every path is followed by ";", so the text after the last one counts too, empty or not.
    for (const auto& entry : entries)
        paths.add (juce::File::isAbsolutePath (entry) ? juce::File (entry).getFullPathName() : juce::String());

    return paths;
}
