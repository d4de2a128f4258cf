#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"

/**
    The support package: a zip in the product's "Support" folder holding the session log,
    "global.settings" (which carries the machine identifier) and the present state as a preset
    file. Because of what it holds, its working folder and the archive are readable by the user
    only. The archive is written to a temporary file and moved into place, so a failed write
    leaves no partial zip. Runs synchronously on the message thread.
*/
class ZRKSupportPackage : private ZRKProcessorAccess
{
public:
    /** The level of every log line of the package (WARN). */
    static constexpr int logLevel = 3;

    /** Compression level of the archive's entries. */
    static constexpr int compressionLevel = 9;

    explicit ZRKSupportPackage (ZRKProcessorInterface* processorInterface);

    /**
        Builds the archive, reveals it and queues the "Support info collected" notice; returns
        the archive, or an empty file after a failure (reported by a notice or the log).
    */
    juce::File create();

    /** "Vrex_<version>_<YYYY-MM-DD>_<instance tag>" for the date. */
    juce::String getPackageName (const juce::Time& date) const;

    /** The preset entry's file name: the name made legal, then ".xml" unless it already ends so (case kept). */
    static juce::String getPresetFileName (const juce::String& presetName);

private:
    void _log (const juce::String& text);
    void _copyIntoPackage (const juce::File& source, const juce::File& packageFolder);
    void _writePresetFile (const juce::File& packageFolder);
    bool _writeArchive (const juce::File& packageFolder, const juce::File& archive);
    void _reportFailure (const juce::String& logText);

    JUCE_DECLARE_NON_COPYABLE (ZRKSupportPackage)
};
