#pragma once

/**
    Chebyshev series f (x) = c[0] T0 (x) + c[1] T1 (x) + ... + c[n] Tn (x) with the constant
    coefficient at full weight, in double precision: the coefficients of one Tn, conversion to and
    from power series, and a fit to uniformly spaced samples. A negative degree writes nothing.
*/
namespace DspCollection
{
    /** c[0 .. n] <- the power-series coefficients of Tn. */
    void chebyshevPolynomial (double* c, int n);

    /** The series c[0 .. n] becomes the power-series coefficients of the same polynomial. */
    void chebyshevToPower (double* c, int n);

    /** The power series c[0 .. n] becomes the equal Chebyshev series, in place; returns c[0]. */
    double powerToChebyshev (double* c, int n);

    /**
        c[0 .. n] <- the degree-n Chebyshev approximation of the count samples taken at
        x = 2 i / (count - 1) - 1, from their linear interpolation at the Chebyshev nodes. Returns
        the largest error of the fit at the samples relative to the largest sample magnitude:
        NaN for count < 2 (with NaN coefficients when count <= 0, which reads no sample).
    */
    float chebyshevFit (double* c, int n, const float* samples, int count);
}
