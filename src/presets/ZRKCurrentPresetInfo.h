#pragma once

#include <juce_core/juce_core.h>

/** The record of the preset in use: what the preset selector shows and the host state names. */
struct ZRKCurrentPresetInfo
{
    /** Full path of the preset file; empty when the sound comes from no file. */
    juce::String filePath;

    /** The preset name (file name without extension). */
    juce::String name { "Default" };

    /** The preset's "Meta" UUID; "NA" until a preset was loaded or saved. */
    juce::String uuid { "NA" };

    /** The pack the preset was loaded from or saved to. */
    juce::String packName;

    /** The product version; during a load the version the preset was written with. */
    juce::String version { JucePlugin_VersionString };

    /** True once a preset state was applied or a preset saved. */
    bool isSet = false;
};

/** Puts every field of the record to its default. */
void setPresetMetaDefaults (ZRKCurrentPresetInfo& info);
