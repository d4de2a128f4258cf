#pragma once

/** Item ids of the matrix's modulator and target menus: the none item, then slot or kind + 2. */
namespace ZRKModMatrixMenuIds
{
    /** The "---" item: no modulator, no target. */
    inline constexpr int none = 1;

    /** Ids of modulators and targets start here (0 cannot be an item id). */
    inline constexpr int firstValueId = 2;

    /** The id of modulator slot s or of parameter kind k. */
    constexpr int forValue (int slotOrKind) noexcept { return slotOrKind + firstValueId; }

    /** The slot or kind an item stands for; -1 for the none item. */
    constexpr int toValue (int itemId) noexcept { return itemId - firstValueId; }
}
