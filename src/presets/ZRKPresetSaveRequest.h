#pragma once

#include <juce_core/juce_core.h>

class ZRKPresetActions;

/** Everything one preset save needs; an overwrite question keeps its own copy until answered. */
struct ZRKPresetSaveRequest
{
    /** The preset actions of the instance. */
    ZRKPresetActions* actions = nullptr;

    /** The preset's tags, already in upper case, in the user's order. */
    juce::StringArray tags;

    /** Full path of the target preset file (".xml"). */
    juce::String filePath;

    /** The pack the preset is saved to. */
    juce::String packName;
};
