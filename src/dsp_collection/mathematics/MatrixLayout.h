#pragma once

/** Trace, transpose and identity of row-major single-precision matrices. */
namespace DspCollection
{
    /** Sum of a (i, i) in single precision, i ascending; 0 for n <= 0. */
    float matrixTrace (const float* a, int n);

    /** Replaces the rows x cols matrix a by its cols x rows transpose (in place when square,
        through a work copy otherwise). Non-positive dimensions change nothing. */
    void matrixTranspose (float* a, int rows, int cols);

    /** Sets the n x n matrix a to the identity; n <= 0 writes nothing. */
    void matrixSetIdentity (float* a, int n);
}
