#include "presets/ZRKPresetManager.h"

#include "core/ZRKPaths.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetPackActions.h"
#include "presets/ZRKPresetTagCache.h"
#include "presets/ZRKSubPresetActions.h"

namespace
{
    /** What follows every path in the favourites file. */
    constexpr const char* favoritesSeparator = ";";

    constexpr size_t favoritesWriteBufferBytes = 16384;
}

ZRKPresetManager::ZRKPresetManager (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      favorites (std::make_unique<juce::StringArray> (readFavoritesFile (ZRKPaths::getFavoritesFile()))),
      tagCache (std::make_unique<ZRKPresetTagCache> (processorInterface)),
      presetActions (std::make_unique<ZRKPresetActions> (processorInterface)),
      subPresetActions (std::make_unique<ZRKSubPresetActions> (processorInterface)),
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
    entries.addTokens (text, favoritesSeparator, {});

    // Every path is followed by ";", so the text after the last one counts too, empty or not.
    for (const auto& entry : entries)
        paths.add (juce::File::isAbsolutePath (entry) ? juce::File (entry).getFullPathName() : juce::String());

    return paths;
}

bool ZRKPresetManager::writeFavoritesFile (const juce::File& favoritesFile, const juce::StringArray& favorites)
{
    juce::String text;

    for (const auto& path : favorites)
        if (path.isNotEmpty())
            text << path << favoritesSeparator;

    favoritesFile.getParentDirectory().createDirectory();
    juce::TemporaryFile replacement (favoritesFile);

    {
        juce::FileOutputStream output (replacement.getFile(), favoritesWriteBufferBytes);

        if (! output.openedOk())
            return false;

        output.setNewLineString ("\r\n");

        if (! output.writeText (text, false, false, "\r\n"))
            return false;

        output.flush();

        if (output.getStatus().failed())
            return false;
    }

    return replacement.overwriteTargetFileWithTemporary();
}
