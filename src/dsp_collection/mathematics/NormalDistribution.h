#pragma once

#include <utility>

/** Single-precision functions of the normal distribution. */
namespace DspCollection
{
    /** P (X <= x) for a normal X; a step at the mean (0, 0.5, 1) when the deviation is not
        positive. */
    float normalCdf (float x, float mean, float deviation);

    /** P (X > x) for a normal X; a step at the mean (1, 0.5, 0) when the deviation is not
        positive. */
    float normalUpperTail (float x, float mean, float deviation);

    /** z with Phi (z) = p by Acklam's rational approximation (computed in double, no refinement);
        -+3.4028235e38 for p <= 0 and p >= 1, NaN for a NaN p. */
    float normalQuantile (float p);

    /** (centre - w, centre + w) with w = normalQuantile ((confidence + 1) / 2) scale. */
    std::pair<float, float> normalInterval (float centre, float scale, float confidence);
}
