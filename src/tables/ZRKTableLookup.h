#pragma once

/** What a table lookup answers when the key is not in the table. */
namespace ZRKTableLookup
{
    /** The text given for a node id or channel index that no table holds. */
    inline constexpr const char* missingName = "ERROR";

    /** The index given for a node identifier or channel name that no table holds. */
    inline constexpr int missingIndex = -1;
}
