#pragma once

#include "processor/ZRKProcessorBase.h"

class ZRKLogStream;

/** The Vrex processor: the product layer over the processor base. */
class VrexAudioProcessor : public ZRKProcessorBase
{
public:
    /**
        Builds the processor, removes the temporaries interrupted saves left in the support folder
        (the first instance of a process, ZRKStaleTemporaries), then moves the default preset from
        its older place (see migrateDefaultPreset).
    */
    VrexAudioProcessor();
    /** Stops the jobs first, while the whole processor still exists for them. */
    ~VrexAudioProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;

    /** What a default-preset migration did. */
    enum class DefaultPresetMigration
    {
        nothingToMove, // no "1. DEFAULT.xml" in the user presets folder
        moved,         // it became "Default.xml"
        backedUp,      // "Default.xml" was there already, so it became "1. DEFAULT.xml.bak"
        failed         // the move failed or would replace what may not be replaced (logged at ERROR with the reason); the old file stays
    };

    /**
        Moves "1. DEFAULT.xml" of the user presets folder to "Default.xml", or to
        "1. DEFAULT.xml.bak" when "Default.xml" already exists, replacing an older backup in one
        rename unless the user made it read-only (or something other than a file stands there),
        which is then kept along with the old file. Holds the user presets folder's
        lock meanwhile (ZRKFileLock), so instances in several processes move the file once. Runs at
        every creation.
    */
    static DefaultPresetMigration migrateDefaultPreset (ZRKLogStream& log);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VrexAudioProcessor)
};

