/*
 * Maps a position p to a frequency with (base^p - 1) / (base - 1), where base is ten to the
 * exponent, and maps back with the matching logarithm. Subtracting 1 makes the curve start at 0
 * and end at 1, so both ends of the range are met. The two remap functions wrap these static
 * methods for double arguments but calculate in float.
 */
#include "parameters/ZRKParameterCustomCurve_Hz.h"

#include <cmath>

namespace
{
    /** 10 to the exponent, exact for the exponents in use. */
    float powerOfTen (float exponent) noexcept
    {
        if (exponent == 3.0f)
            return 1000.0f;

        if (exponent == 2.0f)
            return 100.0f;

        return std::pow (10.0f, exponent);
    }
}

float ZRKParameterCustomCurve_Hz::fromPosition (float exponent, float start, float end, float position) noexcept
{
    const auto base = powerOfTen (exponent);
    const auto span = base - 1.0f;

    // Each half runs through the full curve from the centre outwards, so position 0.5 is frequency
    // 0.
    if (end > 0.0f && start < 0.0f)
    {
        if (position > 0.5f)
            return end * (std::pow (base, 2.0f * position - 1.0f) - 1.0f) / span;

        return start * (std::pow (base, 1.0f - 2.0f * position) - 1.0f) / span;
    }

    // For 20..20000 with exponent 3, position 0.5 gives 20 + 19980 * 30.62 / 999, about 632.
    if (start >= 0.0f)
        return start + (end - start) * (std::pow (base, position) - 1.0f) / span;

    return 0.0f;
}

float ZRKParameterCustomCurve_Hz::toPosition (float exponent, float start, float end, float value) noexcept
{
    const auto span = powerOfTen (exponent) - 1.0f;

    if (end > 0.0f && start < 0.0f)
    {
        if (value >= 0.0f)
            return 0.5f + 0.5f * std::log10 (value / end * span + 1.0f) / exponent;

        // A negative value over a negative start is positive, so the logarithm's argument stays
        // above 1.
        return 0.5f - 0.5f * std::log10 (value / start * span + 1.0f) / exponent;
    }

    if (start >= 0.0f)
        return std::log10 ((value - start) / (end - start) * span + 1.0f) / exponent;

    return 0.0f;
}

ZRKParameterCustomCurve_Hz::RemapFunction ZRKParameterCustomCurve_Hz::from0to1() const
{
    return [curveExponent = exponent] (double start, double end, double position)
    {
        return static_cast<double> (fromPosition (curveExponent, static_cast<float> (start),
                                                  static_cast<float> (end), static_cast<float> (position)));
    };
}

ZRKParameterCustomCurve_Hz::RemapFunction ZRKParameterCustomCurve_Hz::to0to1() const
{
    return [curveExponent = exponent] (double start, double end, double value)
    {
        return static_cast<double> (toPosition (curveExponent, static_cast<float> (start),
                                                static_cast<float> (end), static_cast<float> (value)));
    };
}
