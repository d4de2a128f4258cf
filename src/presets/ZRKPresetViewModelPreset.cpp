/*
 * Defines how presets are ordered and compared, and builds the default preset that stands in when
 * none is loaded.
 */
#include "presets/ZRKPresetViewModelPreset.h"

#include <tuple>

#include "core/ZRKPaths.h"
#include "presets/ZRKPresetPackType.h"

namespace
{
    constexpr const char* defaultPresetName = "Default";
}

bool ZRKPresetViewModelPreset::operator< (const ZRKPresetViewModelPreset& other) const
{
    // Uses the same four fields as operator==, so presets that differ only in pack or path remain
    // separate map keys.
    return std::tie (name, packName, packType, filePath) < std::tie (other.name, other.packName, other.packType, other.filePath);
}

bool ZRKPresetViewModelPreset::operator== (const ZRKPresetViewModelPreset& other) const
{
    return name == other.name && packName == other.packName && packType == other.packType && filePath == other.filePath;
}

ZRKPresetViewModelPreset ZRKPresetViewModelPreset::makeDefaultPreset()
{
    return { defaultPresetName, ZRKPresetPackType::userPackName, ZRKPresetPackType::user, ZRKPaths::getDefaultPresetFile() };
}
