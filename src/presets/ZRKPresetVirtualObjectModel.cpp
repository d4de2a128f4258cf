/*
 * Pairs each pack or tag that exists only as a rule with a function that tells whether a preset
 * belongs to it. The favourites entries are built once, in the constructor, and ask the data
 * provider on each call. List packs instead carry their own set of presets, which stays fixed
 * until updateFromPresetLists rebuilds them.
 */
#include "presets/ZRKPresetVirtualObjectModel.h"

#include "presets/ZRKPresetViewDataProvider.h"

// The provider member is declared before both static lists, so it is already bound when their
// initialisers read it.
ZRKPresetVirtualObjectModel::ZRKPresetVirtualObjectModel (ZRKPresetViewDataProvider& dataProvider)
    : provider (dataProvider),
      staticPacks (_createStaticVirtualPacks()),
      staticTags (_createStaticVirtualTags())
{
}

std::vector<ZRKPresetVirtualObjectModel::VirtualPack> ZRKPresetVirtualObjectModel::_createStaticVirtualPacks() const
{
    // The filter captures the provider's address, not this object, so a copied filter depends on
    // the provider alone.
    auto* source = &provider;
    return { { ZRKPresetViewModelPack { favoritesName, ZRKPresetPackType::list, {} },
               [source] (const ZRKPresetViewModelPreset& preset) { return source->isFavorite (preset); } } };
}

std::vector<ZRKPresetVirtualObjectModel::VirtualTag> ZRKPresetVirtualObjectModel::_createStaticVirtualTags() const
{
    auto* source = &provider;
    return { { favoritesName, [source] (const ZRKPresetViewModelPreset& preset) { return source->isFavorite (preset); } } };
}

void ZRKPresetVirtualObjectModel::updateFromPresetLists (std::map<ZRKPresetViewModelPack, std::set<ZRKPresetViewModelPreset>> presetLists)
{
    listPacks.clear();

    // The map came by value, so its sets can be moved into the filters.
    for (auto& [pack, presets] : presetLists)
        listPacks.emplace_back (pack, [members = std::move (presets)] (const ZRKPresetViewModelPreset& preset)
                                      { return members.count (preset) > 0; });
}

std::vector<ZRKPresetViewModelPack> ZRKPresetVirtualObjectModel::getStaticVirtualPacks() const
{
    std::vector<ZRKPresetViewModelPack> packs;

    for (const auto& entry : staticPacks)
        packs.push_back (entry.first);

    return packs;
}

bool ZRKPresetVirtualObjectModel::isStaticTagName (const std::string& name) const
{
    for (const auto& entry : staticTags)
        if (entry.first == name)
            return true;

    return false;
}
