#pragma once

/**
    Running sum, derivative and integral of n single-precision values, in place. Derivative and
    integral take the samples as equally spaced over an abscissa of unit length (spacing
    1/(n - 1)). Running totals are held in double precision, terms formed in single precision.
    A count of zero or less does nothing.
*/
namespace DspCollection
{
    /** x[i] = x[0] + ... + x[i]. */
    void vectorCumulativeSum (float* x, int n);

    /** x[i] = the derivative at i: one-sided second-order differences at the ends, central ones
        beside them and the fourth-order central difference inside. One value gives 0, two give
        their difference twice. */
    void vectorDerivative (float* x, int n);

    /**
        x[i] = the integral from position 0 to position i (x[0] = 0), by the trapezoidal rule, or
        with cubic set by the four-point rule, which takes before and after as the samples one
        step outside the array and integrates cubics exactly.
    */
    void vectorCumulativeIntegral (float* x, int n, bool cubic, float before, float after);
}
