#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/**
    Floating-point comparison with JUCE 8's default tolerance: two finite values are equal when they
    differ by at most the smallest normal value, or by at most one epsilon relative to the larger
    magnitude. Non-finite values compare exactly.
*/
struct ZRKTolerance
{
    template <typename Type>
    static bool approximatelyEqual (Type a, Type b) noexcept
    {
        if (! (std::isfinite (a) && std::isfinite (b)))
            return a == b;

        const auto difference = std::abs (a - b);

        return difference <= std::numeric_limits<Type>::min()
            || difference <= std::numeric_limits<Type>::epsilon() * std::max (std::abs (a), std::abs (b));
    }
};
