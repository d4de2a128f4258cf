#pragma once

/**
    The error function and the complementary error function by piecewise polynomial
    approximations to near double precision. The float overloads compute in double and round once.
*/
namespace DspCollection
{
    /** erf (x); exactly +-1 for |x| >= 6.9, and erf (-0) = +0. */
    double errorFunction (double x);

    /** erf (x) through the double routine. */
    float errorFunction (float x);

    /** erfc (x), 2 - erfc (-x) for negative x. */
    double complementaryErrorFunction (double x);

    /** erfc (x) computed in double. */
    float complementaryErrorFunction (float x);
}
