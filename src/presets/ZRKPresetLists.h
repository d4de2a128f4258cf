#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "presets/ZRKPresetViewModelPack.h"
#include "presets/ZRKPresetViewModelPreset.h"

/** One reading of the preset library from its data source. */
struct ZRKPresetLists
{
    /** The scanned packs, "User" first. */
    std::vector<ZRKPresetViewModelPack> scannedPacks;

    /** Every preset with its tags, pack by pack in scan order. */
    std::vector<std::pair<ZRKPresetViewModelPreset, std::vector<std::string>>> scannedPresets;

    /** The preset in use, when it was loaded from or saved to a listed file. */
    std::optional<ZRKPresetViewModelPreset> loadedPreset;

    /** The presets each list file names. */
    std::map<ZRKPresetViewModelPack, std::set<ZRKPresetViewModelPreset>> presetLists;

    /** Tags were asked for before the tag cache was built: the lists carry none, a later reading will. */
    bool tagsPending = false;
};
