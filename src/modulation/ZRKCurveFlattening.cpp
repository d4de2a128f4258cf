#include "modulation/ZRKCurveFlattening.h"

#include <algorithm>
#include <cmath>

int ZRKCurveFlattening::stepsFor (double bend) noexcept
{
    // Clamped while still a double: a huge bend must never reach the conversion to int.
    const auto wanted = std::ceil (std::sqrt (bend / (4.0 * tolerance)));
    return std::isnan (wanted) ? 1 : static_cast<int> (std::clamp (wanted, 1.0, static_cast<double> (maxSteps)));
}
