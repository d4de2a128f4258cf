#include "parameters/ZRKBipolarExponentialCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
    /** Steepness of the curve at full skew. */
    constexpr float maximumShape = 30.0f;

    /** Slope of the skew law at skew 0. */
    constexpr float centreSlope = 0.6666667f;

    /** Below this shape factor the curve is taken as straight (2^-23). */
    constexpr float straightShape = 1.1920929e-7f;
}

float remapSkewShapeFactor (float skew) noexcept
{
    const auto t = std::clamp (skew, -1.0f, 1.0f);
    const auto squaredWithSign = t * std::abs (t);
    return -maximumShape * (squaredWithSign + (t - squaredWithSign) * centreSlope);
}

float bipolarExponentialCurve (float x, float skew) noexcept
{
    if (! (x > 0.5f || x < 0.5f))
        return x;

    const auto above = x > 0.5f;
    const auto u = std::clamp (above ? 2.0f * x - 1.0f : 1.0f - 2.0f * x, 0.0f, 1.0f);
    const auto shape = remapSkewShapeFactor (skew);

    const auto shaped = std::abs (shape) <= straightShape ? u
                                                          : (std::exp (shape * u) - 1.0f) / (std::exp (shape) - 1.0f);

    return above ? 0.5f + 0.5f * shaped : 0.5f - 0.5f * shaped;
}
