#pragma once

/**
    Association of two equally long single-precision samples x and y. Means are taken as mean ()
    takes them; products of deviations are formed in float and summed in double in index order.
    Neither input changes.
*/
namespace DspCollection
{
    /** Sum (x - mean x) (y - mean y) / n, the population form; NaN for n = 0. */
    float covariance (const float* x, const float* y, int n);

    /** Sxy / sqrt (Sxx Syy), or 0 when that root is below the guard value (constant input). */
    float pearsonCorrelation (const float* x, const float* y, int n);

    /** 1 - 6 Sum d^2 / (n (n^2 - 1)) over ranks from the descending index sort, ties taking
        distinct consecutive ranks; 0 for n < 2. */
    float spearmanCorrelation (const float* x, const float* y, int n);

    /** 2 S / (n^2 - n), each pair counting +1 or -1 by the sign bit of the product of its
        differences (so a tie counts by the sign of the other difference); 0 for n < 2. */
    float kendallTau (const float* x, const float* y, int n);
}
