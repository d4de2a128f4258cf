#pragma once

/**
    Arithmetic on dense row-major single-precision matrices: element (r, c) of an R x C matrix is
    at r * C + c. Every sum of products runs in rising index order in single precision.
    Non-positive dimensions write nothing unless stated otherwise.
*/
namespace DspCollection
{
    /** m[i] *= s for the R * C elements. */
    void matrixScale (float* m, float s, int rows, int cols);

    /** a[i] += b[i] for the R * C elements. */
    void matrixAdd (float* a, const float* b, int rows, int cols);

    /** a[i] -= b[i] for the R * C elements. */
    void matrixSubtract (float* a, const float* b, int rows, int cols);

    /** y[r] = sum over c of M (r, c) x[c], four rows side by side; with cols <= 0 every y[r] is 0. */
    void matrixVectorMultiply (float* y, const float* m, const float* x, int rows, int cols);

    /** y[c] = sum over r of x[r] M (r, c), four columns side by side; with rows <= 0 every y[c]
        is 0. */
    void vectorMatrixMultiply (float* y, const float* m, const float* x, int rows, int cols);

    /** Y (m x p) = A (m x k) B (k x p) through one matrix-vector product per column of B and one
        transposition; Y must not overlap A or B. With k <= 0 Y is the zero matrix. */
    void matrixMultiply (float* y, const float* a, const float* b, int m, int k, int p);
}
