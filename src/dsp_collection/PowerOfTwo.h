#pragma once

namespace DspCollection
{
    /** True when n is a positive power of two (1, 2, 4, ...). */
    constexpr bool isPowerOfTwo (int n) noexcept
    {
        return n > 0 && (n & (n - 1)) == 0;
    }

    /** True when n is a power of two of at least minimum: the length check of the transforms,
        which return without writing for any other length. */
    constexpr bool isPowerOfTwoOfAtLeast (int n, int minimum) noexcept
    {
        return isPowerOfTwo (n) && n >= minimum;
    }
}
