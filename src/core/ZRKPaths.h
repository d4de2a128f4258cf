#pragma once

#include <juce_core/juce_core.h>

/**
    Names every support location: the maker's folder "Halvorn" in the machine-wide
    application-data folder, and the product folder "Vrex" within it. No other code builds a
    support path.
*/
namespace ZRKPaths
{
    /** The application-data folder that holds the maker's folder: $XDG_DATA_HOME or ~/.local/share. */
    juce::File getApplicationDataFolder();

    /** Returns the folder; creates it (with missing parents) when it does not exist and create is set. */
    juce::File ensureFolder (const juce::File& folder, bool create);

    /** The maker's folder, created on demand. */
    juce::File getCompanyFolder();

    /** The product folder, created on demand with the maker's folder. */
    juce::File getProductFolder();

    /** A file of the product folder (the folder is created, never the file). */
    juce::File getProductFile (const juce::String& fileName);

    /**
        Tests only: puts the application-data folder elsewhere (an empty file restores the real
        one). Never set from the product.
    */
    void setApplicationDataFolderForTesting (const juce::File& folder);
}
