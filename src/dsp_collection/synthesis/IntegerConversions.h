#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "dsp_collection/WrappedTruncation.h"

/**
    Conversions to 32-bit integers for the synthesis blocks. Values beyond the 32-bit range
    saturate, or for phases wrap, and a value that is not a number gives 0, where a plain
    conversion would be undefined.
*/
namespace DspCollection
{
    /** x truncated toward zero. */
    inline std::int32_t truncateToInt32 (double x) noexcept
    {
        constexpr double highest = std::numeric_limits<std::int32_t>::max();
        constexpr double lowest = std::numeric_limits<std::int32_t>::min();

        if (x >= highest)
            return std::numeric_limits<std::int32_t>::max();

        if (x <= lowest)
            return std::numeric_limits<std::int32_t>::min();

        return x == x ? static_cast<std::int32_t> (x) : 0;
    }

    /** x rounded half away from zero: x + 0.5 (or x - 0.5 when x is negative), truncated. */
    inline std::int32_t roundHalfAway (double x) noexcept
    {
        return truncateToInt32 (x >= 0.0 ? x + 0.5 : x - 0.5);
    }

    /** x rounded half away from zero and taken modulo 2^32, as a phase of any size wraps: the
        low 32 bits of the rounded integer. A value that is not finite gives 0. */
    inline std::uint32_t roundHalfAwayWrapped (double x) noexcept
    {
        return std::isfinite (x) ? truncateWrapped (x >= 0.0 ? x + 0.5 : x - 0.5) : 0u;
    }
}
