#pragma once

#include "filters/ZRKIIRFilter.h"

/** The twelve response types of ZRKMultiFilter; Q applies to the second-order types, the gain to 4 to 6. */
enum ZRKFilterType
{
    zrkLowpass = 0,          // second order
    zrkBandpass = 1,         // peak gain Q
    zrkHighpass = 2,
    zrkNotch = 3,
    zrkPeak = 4,
    zrkLowShelf = 5,
    zrkHighShelf = 6,
    zrkBandpassUnity = 7,    // peak gain 1
    zrkAllpass = 8,
    zrkOnePoleLowpass = 9,
    zrkOnePoleHighpass = 10,
    zrkOnePoleAllpass = 11,
    zrkNumFilterTypes = 12
};

/** The Q no design goes below: every second-order design divides by Q. */
constexpr double zrkMinimumFilterQ = 1.0e-3;

/**
    Writes one coefficient set for a response type at frequency (Hz), Q and linear gain. The
    bilinear-transform designs (RBJ's cookbook for the peak and shelves) use rational
    approximations of tan, sin and cos so that they are cheap enough to run once per sample
    while a parameter ramps. A type outside 0 to 11 writes nothing. A Q at or below zero (or NaN)
    is raised to zrkMinimumFilterQ before any division.
*/
void designIIRCoefficients (ZRKIIRFilter::Coefficients& coefficients, int type, double sampleRate,
                            double frequency, double q, double gain) noexcept;
