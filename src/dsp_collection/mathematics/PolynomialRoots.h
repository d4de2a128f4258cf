#pragma once

/**
    All complex roots of a polynomial with real coefficients c[0 .. n] (ascending powers):
    Laguerre iteration from the origin with random real restarts, deflation of every root found
    (a complex root together with its conjugate), and a closed form for the last one or two.
    Zero coefficients at the top lower the degree to the effective degree D; roots are written as
    (real, imaginary) pairs: the zero roots first, then the roots in the order they were found (a
    complex pair in consecutive slots), then the closing roots.

    Restart points come from the standard library's process-wide pseudo-random generator, which
    these routines never seed. A negative n writes nothing and returns 0.
*/
namespace DspCollection
{
    /** Destroys c. Returns D, or -1 when the step budget (20 n steps in float, 40 n in double)
        runs out; the roots found until then stay written. */
    template <typename Real>
    int laguerreRoots (Real* c, Real* roots, int n);

    /** The float search on a copy of c; returns its result. */
    int polynomialRoots (const float* c, float* roots, int n);

    /**
        The double search on a copy of c, its roots rounded to float into the 2n entries of roots.
        Returns 2n on success; when the search fails it returns -1 and the pairs it did not find
        hold NaN. Pairs beyond D (top coefficients that are zero) hold NaN as well.
    */
    int polynomialRoots (const double* c, float* roots, int n);
}
