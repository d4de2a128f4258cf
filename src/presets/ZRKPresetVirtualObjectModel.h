#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "presets/ZRKPresetViewModelPack.h"
#include "presets/ZRKPresetViewModelPreset.h"

class ZRKPresetViewDataProvider;

/**
    The packs and tags of the preset library that no folder holds: the built-in "Favorites" pack
    and tag, and one pack per preset list file. Each pairs its record with a filter that picks its
    presets.
*/
class ZRKPresetVirtualObjectModel
{
public:
    using Filter = std::function<bool (const ZRKPresetViewModelPreset&)>;
    using VirtualPack = std::pair<ZRKPresetViewModelPack, Filter>;
    using VirtualTag = std::pair<std::string, Filter>;

    /** The name of the built-in favourites pack and tag. */
    static constexpr const char* favoritesName = "Favorites";

    /** The provider answers the favourites filter; it must outlive this object. */
    explicit ZRKPresetVirtualObjectModel (ZRKPresetViewDataProvider& dataProvider);

    /** Replaces the list packs by one per entry, each picking the presets of its set. */
    void updateFromPresetLists (std::map<ZRKPresetViewModelPack, std::set<ZRKPresetViewModelPreset>> presetLists);

    /** Copies of the built-in packs' records, in their order. */
    std::vector<ZRKPresetViewModelPack> getStaticVirtualPacks() const;

    const std::vector<VirtualPack>& getStaticPacks() const noexcept { return staticPacks; }
    const std::vector<VirtualPack>& getListPacks() const noexcept { return listPacks; }
    const std::vector<VirtualTag>& getStaticTags() const noexcept { return staticTags; }

    /** True when the name is a built-in tag's, byte for byte. */
    bool isStaticTagName (const std::string& name) const;

private:
    std::vector<VirtualPack> _createStaticVirtualPacks() const;
    std::vector<VirtualTag> _createStaticVirtualTags() const;

    ZRKPresetViewDataProvider& provider;
    const std::vector<VirtualPack> staticPacks;
    std::vector<VirtualPack> listPacks;
    const std::vector<VirtualTag> staticTags;
};
