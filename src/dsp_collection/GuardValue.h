#pragma once

#include <limits>

namespace DspCollection
{
    /** The smallest normal single-precision value (1.1754944e-38): a divisor, norm or variance
        below it counts as zero throughout the collection. */
    constexpr float guardValue = std::numeric_limits<float>::min();
}
