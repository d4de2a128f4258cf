#pragma once

namespace DspCollection::CircleConstants
{
    constexpr double pi = 3.141592653589793;
    constexpr double twoPi = 6.283185307179586;
    constexpr double halfPi = 1.5707963267948966;

    /** The single-precision roundings, for the routines that work in float throughout. */
    constexpr float piFloat = 3.1415927f;
    constexpr float twoPiFloat = 6.2831855f;
}
