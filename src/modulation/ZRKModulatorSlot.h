#pragma once

#include "tables/ZRKVrexNodeId.h"

/**
    A modulator by its slot: 0 LFO, 1 Curve 1, 2 Curve 2, 3 Follow, 4 Macro 1, 5 Macro 2; -1 none.
    The graph node of slot s is node s + 3.
*/
namespace ZRKModulatorSlot
{
    inline constexpr int none = -1;
    inline constexpr int lfo = 0;
    inline constexpr int curve1 = 1;
    inline constexpr int curve2 = 2;
    inline constexpr int follow = 3;
    inline constexpr int macro1 = 4;
    inline constexpr int macro2 = 5;
    inline constexpr int numSlots = 6;

    /** Whether the value names one of the six modulators. */
    constexpr bool isValid (int slot) noexcept { return static_cast<unsigned int> (slot) < static_cast<unsigned int> (numSlots); }

    /** The graph node of a slot; -1 (no node) outside 0..5. */
    constexpr int toNodeId (int slot) noexcept { return isValid (slot) ? slot + ZRKVrexNodeId::lfo : -1; }

    /** The slot of a modulator node; none for any other id. */
    constexpr int fromNodeId (int nodeId) noexcept { return isValid (nodeId - ZRKVrexNodeId::lfo) ? nodeId - ZRKVrexNodeId::lfo : none; }
}
