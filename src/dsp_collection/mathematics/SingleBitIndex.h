#pragma once

#include <cstdint>

namespace DspCollection
{
    /** The position (0 .. 31) of the single set bit of v, which must be a power of two, by a de
        Bruijn multiplication and a table; v = 0 gives 0. */
    int singleBitIndex (std::uint32_t v);
}
