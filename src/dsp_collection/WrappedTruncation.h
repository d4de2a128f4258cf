#pragma once

#include <cmath>
#include <cstdint>

namespace DspCollection
{
    /**
        x truncated toward zero and taken modulo 2^32: the low 32 bits of the integer, as a 32-bit
        phase of any size wraps, where a plain conversion of a value beyond the 64-bit range would
        be undefined. x must be finite.
    */
    inline std::uint32_t truncateWrapped (double x) noexcept
    {
        constexpr double turn = 4294967296.0;

        // The remainder lies within +-2^32 and keeps the integer's low 32 bits.
        return static_cast<std::uint32_t> (static_cast<std::int64_t> (std::fmod (std::trunc (x), turn)));
    }
}
