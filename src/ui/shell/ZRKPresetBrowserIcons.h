#pragma once

#include "ui/foundation/ZRKSvgIcon.h"

/**
    The drawings of the preset popup: the pack icons of the pack rows, the favourite hearts of
    the preset rows and the preset selector's chevrons. Each is built on its first use and shared
    for the life of the program; a user copies it to tint or place it. Message thread only.
*/
namespace ZRKPresetBrowserIcons
{
    /** 24 x 24: a filled heart (favourites pack, a favourite preset). */
    const ZRKSvgIcon& favoriteFilled();

    /** 24 x 24: the outline of the same heart (a preset that is no favourite). */
    const ZRKSvgIcon& favoriteOutline();

    /** 44 x 40: a hub with four linked nodes (the pack of every preset). */
    const ZRKSvgIcon& allPresets();

    /** 44 x 40: a person (user packs, and packs of an unknown type). */
    const ZRKSvgIcon& userPack();

    /** 44 x 40: a cluster of dots (list packs). */
    const ZRKSvgIcon& listPack();

    /** 44 x 40: a diamond (factory packs). */
    const ZRKSvgIcon& factoryPack();

    /** 44 x 40: a brush over a palette (artist packs). */
    const ZRKSvgIcon& artistPack();

    /** 44 x 40: three stacked layers, stroked (expansion packs). */
    const ZRKSvgIcon& expansionPack();

    /** 9 x 12: an open angle pointing left, stroked 1.5 px with round ends. */
    const ZRKSvgIcon& chevronLeft();

    /** 9 x 12: the same angle pointing right. */
    const ZRKSvgIcon& chevronRight();

    /** The icon of a pack row: the favourites and all-presets names first (exact), then the pack type. */
    const ZRKSvgIcon& forPack (const juce::String& name, int packType);
}
