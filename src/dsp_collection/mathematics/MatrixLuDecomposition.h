#pragma once

/**
    LU decomposition of a small dense n x n single-precision matrix (row-major) with scaled partial
    pivoting in Crout's column order, and the determinant built on it.

    After a regular decomposition the upper triangle with the diagonal holds U, the entries below
    it the multipliers of L (unit diagonal not stored), and the rows stand in the exchanged order:
    pivots[i] is the row exchanged with row i at step i.
*/
namespace DspCollection
{
    /** What a decomposition found: the determinant as reported (0 for a singular matrix and also
        once the running product has fallen below the guard value), whether every pivot was
        regular (at least the guard value in magnitude), and the sign of the exact determinant. */
    struct LuOutcome
    {
        /** The reported determinant. */
        float determinant;
        /** True when no pivot fell below the guard value: the factors can be used. */
        bool regular;
        /** True when the determinant is negative, also when it underflowed. */
        bool negative;
    };

    /**
        Decomposes a in place and reports the outcome. A singular pivot stops the decomposition
        and leaves the remaining columns as they are; a determinant that merely underflows does
        not. pivots may be null. n <= 0 changes nothing and reports a determinant of 1.
    */
    LuOutcome matrixLuFactorise (float* a, int n, int* pivots);

    /** matrixLuFactorise, returning the determinant: 0 for a singular matrix and for a regular
        one whose running determinant falls below the guard value. */
    float matrixLuDecompose (float* a, int n, int* pivots);

    /** The determinant of a as matrixLuDecompose reports it, a left unchanged. */
    float matrixDeterminant (const float* a, int n);
}
