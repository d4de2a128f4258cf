#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"
#include "presets/ZRKPresetPackRecord.h"

/** Reads the preset library's layout from disk: pack folders with their types, and list files. */
class ZRKPresetPackActions : private ZRKProcessorAccess
{
public:
    explicit ZRKPresetPackActions (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    /** Every pack folder in "Presets": "User" first, then the others in natural name order. */
    juce::Array<ZRKPresetPackRecord> scanPresetPacks();

    /**
        A list pack from its file: one preset path per line, relative to "Presets". Entries that
        name no file inside "Presets" are left out and named in the message.
    */
    ZRKPresetListFileResult readPresetListFile (const juce::String& path);

private:
    /** The pack type that a pack folder's "metadata.json" names; user when it names none. */
    int _readPackType (const juce::File& packFolder);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetPackActions)
};
