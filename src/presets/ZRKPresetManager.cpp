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

    /** Every instance on the machine writes the favourites file under this lock. */
    constexpr const char* favoritesLockName = "VrexFavoritesLock";

    /** Past this the write goes ahead without the machine-wide lock. */
    constexpr int favoritesLockTimeOutMs = 5000;

    /**
        Whether a piece of the file, cut at a separator, still belongs to the path before it: the
        path's name held the separator. Every entry is a full path, so a piece that is not one
        continues the entry; so does one that only makes sense joined (a folder named "Pack;").
    */
    bool continuesFavoritesEntry (const juce::String& entry, const juce::String& piece)
    {
        if (entry.isEmpty() || piece.isEmpty())
            return false;

        if (! juce::File::isAbsolutePath (piece))
            return true;

        return ! juce::File (entry).existsAsFile() && juce::File (entry + favoritesSeparator + piece).existsAsFile();
    }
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
    juce::String entry;
    bool started = false;

    for (const auto& piece : entries)
    {
        if (continuesFavoritesEntry (entry, piece))
        {
            entry << favoritesSeparator << piece;
            continue;
        }

        if (started)
            paths.add (juce::File::isAbsolutePath (entry) ? juce::File (entry).getFullPathName() : juce::String());

        entry = piece;
        started = true;
    }

    if (started)
        paths.add (juce::File::isAbsolutePath (entry) ? juce::File (entry).getFullPathName() : juce::String());

    return paths;
}

bool ZRKPresetManager::changeFavorite (const juce::File& favoritesFile, juce::StringArray& favorites,
                                       const juce::String& path, bool favourite)
{
    juce::InterProcessLock machineLock (favoritesLockName);
    const auto holdsMachineLock = machineLock.enter (favoritesLockTimeOutMs);

    // Other instances may have written since this one read the file: their changes stay.
    if (favoritesFile.existsAsFile())
        favorites = readFavoritesFile (favoritesFile);

    favorites.removeEmptyStrings();

    if (favourite)
        favorites.addIfNotAlreadyThere (path, true);
    else
        favorites.removeString (path, true);

    const auto written = writeFavoritesFile (favoritesFile, favorites);

    if (holdsMachineLock)
        machineLock.exit();

    return written;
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
