#pragma once

#include "dsp_collection/transforms/ComplexValue.h"

namespace DspCollection::FFTConstants
{
    constexpr double pi = 3.14159265358979323846;
    constexpr double rootHalf = 0.70710678118654752440;     // 1/sqrt(2) = cos (pi/4)
    constexpr double cosPiOver8 = 0.92387953251128675613;
    constexpr double sinPiOver8 = 0.38268343236508977173;
    constexpr double cosPiOver16 = 0.98078528040323044913;
    constexpr double sinPiOver16 = 0.19509032201612826785;
    constexpr double cos3PiOver16 = 0.83146961230254523708;
    constexpr double sin3PiOver16 = 0.55557023301960222474;

    /** A constant twiddle rounded to the transform's precision. */
    template <typename Sample>
    constexpr ComplexValue<Sample> twiddle (double re, double im) noexcept
    {
        return { static_cast<Sample> (re), static_cast<Sample> (im) };
    }

    /** exp (i*pi/4) and exp (3i*pi/4), the fixed rotations of the second-kind butterfly. */
    template <typename Sample>
    constexpr ComplexValue<Sample> eighthTurn() noexcept { return twiddle<Sample> (rootHalf, rootHalf); }

    template <typename Sample>
    constexpr ComplexValue<Sample> threeEighthsTurn() noexcept { return twiddle<Sample> (-rootHalf, rootHalf); }
}
