#pragma once

#include <juce_core/juce_core.h>

class ZRKFileAccess;

/**
    Names every support location: the maker's folder "Halvorn" in the machine-wide
    application-data folder, the product folder "Vrex" within it and the product's folders and
    files below that. Folders are created on demand, files never. Also lists preset folders and
    files in natural name order, checks file names, and checks and repairs write access before
    anything is written. No other code builds a support path.
*/
namespace ZRKPaths
{
    /** The application-data folder that holds the maker's folder: $XDG_DATA_HOME or ~/.local/share. */
    juce::File getApplicationDataFolder();

    /**
        Returns the folder; when it has no entry and create is set, first creates it with any missing
        parents (see createFolder). A failed creation is silent: the caller's later read or write
        reports it.
    */
    juce::File ensureFolder (const juce::File& folder, bool create);

    /**
        Creates the folder and any missing parents, each writable by its owner alone (the umask may
        take more away); a folder that exists is left as it is. True when the folder exists.
    */
    bool createFolder (const juce::File& folder);

    /** The maker's folder, created on demand. */
    juce::File getCompanyFolder();

    /** The product folder, created on demand with the maker's folder. */
    juce::File getProductFolder();

    /** A file of the product folder (the folder is created, never the file). */
    juce::File getProductFile (const juce::String& fileName);

    /** The favourites list "Favorites" (the product folder is created, never the file). */
    juce::File getFavoritesFile();

    /** "Presets", created on demand. */
    juce::File getPresetsFolder();

    /** "Presets/User", created on demand. */
    juce::File getUserPresetsFolder();

    /** "Presets/User/Default.xml": creates "Presets" only, neither "User" nor the file. */
    juce::File getDefaultPresetFile();

    /** "SubPresets", created on demand. */
    juce::File getSubPresetsFolder();

    /** The folder of one sub-preset kind in "SubPresets", created on demand. */
    juce::File getSubPresetKindFolder (const juce::String& kindFolderName);

    /** The "User" folder of one sub-preset kind, created on demand with the kind's folder. */
    juce::File getSubPresetUserFolder (const juce::String& kindFolderName);

    /** "Updates", created on demand. */
    juce::File getUpdatesFolder();

    /**
        "Updates/<version>/Changelog.txt" (creates "Updates" only). The version comes from the
        update server, so only a version of digits and dots ("2.6.0") names a folder; any other
        text gives an empty file, which every read and write refuses.
    */
    juce::File getChangelogFile (const juce::String& version);

    /** The full paths of the pack folders in "Presets" (hidden ones too, never files), in natural name order. */
    juce::StringArray findPresetPackFolders();

    /**
        The full paths of the ".xml" files in the folder and all its sub-folders, in natural name
        order; linked folders are followed, each real folder once (see ZRKFolderWalk).
    */
    juce::StringArray findXmlFiles (const juce::File& folder);

    /**
        Compares the file names (last components) of two paths as people sort them: letter case
        ignored, runs of digits by their value ("Pad 2" before "Pad 10"). Negative, 0 or positive.
    */
    int compareFileNames (const juce::String& firstPath, const juce::String& secondPath);

    /**
        The characters of < > : " / \ | ? * that occur in the name, each once, in that order; empty
        when the name is acceptable. The name itself is not changed.
    */
    juce::String findInvalidFileNameCharacters (const juce::String& name);

    /**
        Checks, before a write, that the file's folder exists and may be written, and that the file
        may be written when it exists; no permission is changed. True when the caller may go on
        and write. Problems go to the session log.
    */
    bool ensureWritableParent (const juce::File& file);

    /**
        Why the file may not be written, as a sentence for the user ("the file … is read-only"):
        what ZRKFileAccess::findWriteRefusal refuses, and a folder or file (when it exists) that
        cannot be read. Empty when the write may go ahead. Logs nothing and changes no permission.
    */
    juce::String findWriteRefusal (const juce::File& file);

    /**
        Checks read and write access of one entry, changing no permission; true when it may be
        written. isParent only selects the wording of the log lines ("Parent missing write access: ...").
    */
    bool checkAccess (const juce::File& entry, bool isParent);

    /**
        Tests only: puts the application-data folder elsewhere (an empty file restores the real
        one). Never set from the product.
    */
    void setApplicationDataFolderForTesting (const juce::File& folder);

    /** Tests only: replaces the permission checks (null restores the system's). Never set from the product. */
    void setFileAccessForTesting (ZRKFileAccess* access);
}
