/*
 * Turns pack folders and list files on disk into pack records. A scan collects the XML files of
 * each pack folder and takes its type from the folder's metadata; a list file is instead read line
 * by line, each line resolved to a file under the Presets folder. Problems are logged or reported
 * in the result, and the remaining packs or entries are still processed. Nothing is kept between
 * calls, so each one reads the disk again.
 */
#include "presets/ZRKPresetPackActions.h"

#include <nlohmann/json.hpp>

#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKReadableFile.h"
#include "presets/ZRKPresetPackType.h"

namespace
{
    constexpr const char* metadataFileName = "metadata.json";

    /** A pack's metadata names its type in a few dozen bytes; far larger is no pack metadata. */
    constexpr juce::int64 largestPackMetadataBytes = 64 * 1024;

    /** A list pack names one preset path a line: room for 4096 of the longest paths. */
    constexpr juce::int64 largestPresetListBytes = 16 * 1024 * 1024;

    ZRKLogStream presetPackActionsOpenLog (ZRKProcessorInterface* owner)
    {
        // The owner may be null; the stream is then made from a null pointer instead of asking the
        // owner for one.
        return owner != nullptr ? owner->getLogStream() : ZRKLogStream (nullptr);
    }

    /** The name without its last "." and what follows. */
    juce::String nameWithoutExtension (const juce::String& path)
    {
        // Only the part after the last "/" is kept, and a dot in a folder name counts as well:
        // "/Presets/Synth v1.2" gives "Synth v1".
        const auto name = path.fromLastOccurrenceOf ("/", false, false);
        return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
    }

    bool existsAsFolder (const juce::String& path)
    {
        // The absolute check comes first because juce::File expects a full path.
        return juce::File::isAbsolutePath (path) && juce::File (path).isDirectory();
    }
}

int ZRKPresetPackActions::_readPackType (const juce::File& packFolder)
{
    // The index of a name is returned as the pack type, so the order must match the
    // ZRKPresetPackType values: "artist" is at index 3, and artist is 3.
    static const char* const typeNames[] { "user", "list", "factory", "artist", "expansion" };

    auto log = presetPackActionsOpenLog (owner);
    const auto metadata = packFolder.getChildFile (metadataFileName);

    if (! metadata.existsAsFile())
    {
        log.beginEntry (ZRKLogger::debug).appendText ("Did not get metadata.json from pack directory: ")
            .appendString (packFolder.getFullPathName());
        return ZRKPresetPackType::user;
    }

    juce::String problem;
    const auto text = ZRKReadableFile::readText (metadata, largestPackMetadataBytes, problem);
    // Parsing with exceptions off yields a discarded value for bad JSON. A file that could not be
    // read is given the same value, so the one check below covers both.
    const auto json = text.has_value() ? nlohmann::json::parse (text->toStdString(), nullptr, false) : nlohmann::json (nlohmann::json::value_t::discarded);

    if (json.is_discarded())
    {
        log.beginEntry (ZRKLogger::error).appendText ("Pack metadata json parse failure").appendString (problem.isEmpty() ? juce::String() : ": " + problem);
        return ZRKPresetPackType::user;
    }

    // The order matters: contains finds keys only in an object, the const json["type"] needs the
    // key to exist, and get<std::string> below throws for a value that is not a string.
    if (! json.is_object() || ! json.contains ("type") || ! json["type"].is_string())
    {
        log.beginEntry (ZRKLogger::error).appendText ("Pack metadata json structure error");
        return ZRKPresetPackType::user;
    }

    const auto typeName = json["type"].get<std::string>();

    // The match is exact, letter case included: "Artist" is not found and ends as user with a
    // warning.
    for (int type = 0; type < static_cast<int> (std::size (typeNames)); ++type)
        if (typeName == typeNames[type])
            return type;

    log.beginEntry (ZRKLogger::warn).appendText ("Got unexpected pack type name: ").appendStdString (typeName);
    return ZRKPresetPackType::user;
}

juce::Array<ZRKPresetPackRecord> ZRKPresetPackActions::scanPresetPacks()
{
    juce::Array<ZRKPresetPackRecord> packs;

    for (const auto& path : ZRKPaths::findPresetPackFolders())
    {
        ZRKPresetPackRecord pack;
        pack.name = nameWithoutExtension (path);
        pack.folderPath = path;

        if (existsAsFolder (path))
        {
            pack.presetFiles = ZRKPaths::findXmlFiles (juce::File (path));
            pack.type = _readPackType (juce::File (path));
        }
        else
        {
            // The pack is still added to the result, with no preset files and the default type,
            // user.
            presetPackActionsOpenLog (owner).beginEntry (ZRKLogger::error).appendText ("Pack directory does not exist. path=").appendString (path);
        }

        // Inserting at the front puts the user's pack first; the others keep the order in which
        // the folders were found.
        if (juce::File (path).getFileName() == ZRKPresetPackType::userPackName)
            packs.insert (0, pack);
        else
            packs.add (pack);
    }

    return packs;
}

ZRKPresetListFileResult ZRKPresetPackActions::readPresetListFile (const juce::String& path)
{
    ZRKPresetListFileResult result;
    auto log = presetPackActionsOpenLog (owner);

    if (! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
    {
        log.beginEntry (ZRKLogger::error).appendText ("Virtual pack file does not exist. path=").appendString (path);
        // The space is added only after a visible path, so a blank one gives "Preset list file
        // could not be parsed." without a double space.
        const auto trimmed = path.trim();
        result.message = "Preset list file " + trimmed + (trimmed.isNotEmpty() ? " " : "") + "could not be parsed.";
        return result;
    }

    const juce::File listFile (path);
    result.pack.name = listFile.getFileNameWithoutExtension();
    result.pack.folderPath = listFile.getFullPathName();
    result.pack.type = ZRKPresetPackType::list;

    juce::StringArray entries;
    juce::String unread;
    entries.addLines (ZRKReadableFile::readText (listFile, largestPresetListBytes, unread).value_or (juce::String()));
    // With false, only lines without any characters are dropped; lines of spaces remain as
    // entries.
    entries.removeEmptyStrings (false);

    const auto presets = ZRKPaths::getPresetsFolder();
    juce::StringArray missing;

    // Each entry is a copy, because the leading slash is cut from it below.
    for (auto entry : entries)
    {
        // getChildFile takes a path starting with "/" as absolute on macOS and Linux. Without this
        // cut, "/User/Pad.xml" would be looked up from the root and not as "User/Pad.xml" under
        // Presets.
        if (entry.startsWith ("/"))
            entry = entry.substring (1);

        // Entries come from files anyone may share: only a file inside the Presets folder is taken.
        const auto resolved = presets.getChildFile (entry.replaceCharacter ('\\', '/'));

        // The check runs on the resolved path, after ".." parts are worked out, so "../Pad.xml"
        // counts as missing even when that file exists.
        if (resolved.existsAsFile() && resolved.isAChildOf (presets))
            result.pack.presetFiles.add (resolved.getFullPathName());
        else
            missing.add (entry);
    }

    if (! missing.isEmpty())
        result.message = "Could not find presets matching with the following paths:\n" + missing.joinIntoString ("\n") + "\n";

    // Missing entries do not clear ok: a result can be ok and still carry a message, so callers
    // need to look at both.
    result.ok = true;
    return result;
}
