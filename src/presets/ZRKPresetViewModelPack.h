#pragma once

#include <string>
#include <tuple>

#include <juce_core/juce_core.h>

#include "presets/ZRKPresetPackType.h"

/** One pack as the browser sees it: a pack folder, a list file, or a built-in virtual pack. */
struct ZRKPresetViewModelPack
{
    /** UTF-8. */
    std::string name;

    /** A ZRKPresetPackType. */
    int type = ZRKPresetPackType::user;

    /** The pack folder, the list file, or nothing for a built-in pack. */
    juce::File path;

    /** By name (bytes), type, then path. */
    bool operator< (const ZRKPresetViewModelPack& other) const
    {
        return std::tie (name, type, path) < std::tie (other.name, other.type, other.path);
    }

    bool operator== (const ZRKPresetViewModelPack& other) const
    {
        return name == other.name && type == other.type && path == other.path;
    }
};
