#pragma once

#include <string>

#include <juce_core/juce_core.h>

#include "presets/ZRKPresetPackType.h"

/** One preset as the browser sees it. Sets and maps keyed by a preset use its order. */
struct ZRKPresetViewModelPreset
{
    /** The file name without its extension (UTF-8). */
    std::string name;

    /** The pack the file was found in (UTF-8). */
    std::string packName;

    /** A ZRKPresetPackType. */
    int packType = ZRKPresetPackType::user;

    juce::File filePath;

    /** By name, pack name (bytes), pack type, then file path. */
    bool operator< (const ZRKPresetViewModelPreset& other) const;
    bool operator== (const ZRKPresetViewModelPreset& other) const;
    bool operator!= (const ZRKPresetViewModelPreset& other) const { return ! operator== (other); }

    /** "Default" of the "User" pack: Presets/User/Default.xml. */
    static ZRKPresetViewModelPreset makeDefaultPreset();
};
