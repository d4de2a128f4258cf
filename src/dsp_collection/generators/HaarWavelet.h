#pragma once

/**
    The complete orthonormal Haar decomposition of n = 2^L samples, in place. Layout of the
    coefficients: position 0 the coarsest approximation, 1 the coarsest detail, then each finer
    level's details in order of position (2 ... 3, 4 ... 7, ..., n/2 ... n - 1). Each call allocates
    a scratch copy of the n values. A length that is not a power of two of at least 2 writes
    nothing.
*/
namespace DspCollection
{
    /** Replaces the samples by their Haar coefficients. */
    void haarForward (float* x, int n);

    /** Replaces Haar coefficients by the samples they stand for: the inverse of haarForward. */
    void haarInverse (float* x, int n);
}
