#pragma once

#include <functional>

/**
    The frequency curve of "Hz" value mappings: a knob position 0..1 is spread over the range by
    an offset power of ten, so the low end gets most of the travel. A range that crosses zero is
    mirrored about its centre.
*/
class ZRKParameterCustomCurve_Hz
{
public:
    /** A remap function of juce::NormalisableRange: (start, end, value) to value. */
    using RemapFunction = std::function<double (double, double, double)>;

    explicit ZRKParameterCustomCurve_Hz (float curveExponent = 3.0f) noexcept : exponent (curveExponent) {}

    /** Position 0..1 to frequency; the function keeps its own copy of the exponent. */
    RemapFunction from0to1() const;

    /** Frequency to position 0..1; the function keeps its own copy of the exponent. */
    RemapFunction to0to1() const;

    /** The position 0..1 of a frequency, in single precision. */
    static float toPosition (float exponent, float start, float end, float value) noexcept;

    /** The frequency of a position 0..1, in single precision. */
    static float fromPosition (float exponent, float start, float end, float position) noexcept;

    float exponent;
};
