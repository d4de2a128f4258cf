#pragma once

#include <juce_core/juce_core.h>

#include "presets/ZRKPresetPackType.h"

/** One pack found on disk: a pack folder, or a list file naming presets of other packs. */
struct ZRKPresetPackRecord
{
    /** The folder's (or list file's) name without its last "." and what follows. */
    juce::String name;

    /** Full path of the pack folder (of the list file for a list pack). */
    juce::String folderPath;

    /** Full paths of the pack's preset files. */
    juce::StringArray presetFiles;

    /** A ZRKPresetPackType. */
    int type = ZRKPresetPackType::user;
};

/** The answer of the list-file reader. */
struct ZRKPresetListFileResult
{
    /** Meaningful only when ok. */
    ZRKPresetPackRecord pack;
    bool ok = false;

    /** Empty, or a text for the user about the file or its entries. */
    juce::String message;
};
