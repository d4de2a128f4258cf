#pragma once

#include <juce_core/juce_core.h>

class ZRKProcessorInterface;

/**
    What the update check remembers across instances, in the global settings: the last version
    the maker declared mandatory, the latest version reported, and the version the user chose to
    ignore. A missing setting reads "0.0.0". Also where a version's installer is kept.
*/
namespace ZRKUpdateSettings
{
    inline const juce::Identifier lastForcedVersionId { "LAST_FORCED_VERSION" };
    inline const juce::Identifier lastKnownVersionId { "LAST_KNOWN_VERSION" };
    inline const juce::Identifier lastIgnoredVersionId { "LAST_IGNORED_VERSION" };

    /** The value of a version setting that is not set. */
    inline const juce::String noVersion = "0.0.0";

    /** The running release number, "2.5.1". */
    juce::String getProductVersion();

    juce::String getLastKnownVersion (ZRKProcessorInterface* processor);
    juce::String getLastIgnoredVersion (ZRKProcessorInterface* processor);
    juce::String getLastForcedVersion (ZRKProcessorInterface* processor);

    /** Writes one of the three version settings. */
    void setVersionPreference (ZRKProcessorInterface* processor, const juce::Identifier& key, const juce::String& value);

    /** No version is ignored any more. */
    void resetIgnoredVersion (ZRKProcessorInterface* processor);

    /** The last known version becomes the ignored one. */
    void ignoreLastKnownVersion (ZRKProcessorInterface* processor);

    /** True for three non-empty groups of digits joined by dots ("2.6.0"): the only texts that name a folder. */
    bool isVersionText (const juce::String& text);

    /**
        "Updates/<version>/Vrex v<version>.exe" (creates "Updates" only); an empty file for a text
        that is not a version, since the version comes from the server and names a folder.
    */
    juce::File getInstallerFile (const juce::String& version);
}
