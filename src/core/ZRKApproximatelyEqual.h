#pragma once

#include <cmath>
#include <algorithm>
#include <limits>

/**
    Near-equality of two floating-point values with the framework's tolerance rule of its newer
    releases: equal when the difference is at most the smallest normal value (absolute) or at
    most one epsilon of the larger magnitude (relative). Values that are not finite compare
    exactly.
*/
template <typename Type>
inline bool zrkApproximatelyEqual (Type a, Type b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<Type>::min()
        || difference <= std::numeric_limits<Type>::epsilon() * std::max (std::abs (a), std::abs (b));
}
