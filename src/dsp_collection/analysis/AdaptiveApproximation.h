#pragma once

/**
    Adaptive approximation: a normalised least-mean-squares FIR filter and a greedy matching
    pursuit over a dictionary of unit-norm atoms.
*/
namespace DspCollection
{
    /**
        NLMS adaptive FIR filter of length L over a block: error[t] = desired[t] - w . u, where u
        holds the L + 1 most recent inputs, oldest first (w[L] multiplies the present input); the
        weights then move by mu e u / |u|^2. history keeps the last L inputs, oldest first, between
        blocks (zero at start). Returns N; N < 1 or L < 0 changes nothing and returns 0.
    */
    int nlmsFilter (float* error, const float* input, const float* desired, float* weights, float* history,
                    int N, int L, float mu);

    /**
        I iterations of matching pursuit over K atoms of length m stored one after another: each
        takes the atom with the largest inner product with the residual (the first on ties),
        writes its index and inner product, and subtracts that multiple of it from the residual.
        I < 1, K < 1 or m < 0 writes nothing.
    */
    void matchingPursuit (float* coefficients, int* atomIndices, int I, const float* dictionary, int K,
                          float* residual, int m);
}
