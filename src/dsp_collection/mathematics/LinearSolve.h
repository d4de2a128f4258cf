#pragma once

/** Solution of a square single-precision linear system for several right-hand sides at once. */
namespace DspCollection
{
    /**
        B (n x q, row-major) <- X with A X = B, A (n x n) unchanged: one LU decomposition of a copy
        of A, then forward and back substitution of every column.

        Returns the determinant of A, or 0 for a singular A (a pivot below the guard value), which
        leaves B unchanged. A regular A whose determinant underflows single precision is still
        solved; its determinant is then reported as the guard value with the determinant's sign,
        so that a caller testing for 0 tells it from a singular one. n <= 0 changes nothing and
        returns 1; q <= 0 only computes the determinant.
    */
    float solveLinearSystem (float* b, const float* a, int n, int q);
}
