#pragma once

/**
    Block noise from two process-wide multiplicative congruential generators (s <- s 663608941
    modulo 2^32, both starting at 1, each draw the top 23 bits of the new state): one serves the
    uniform noise and, through it, the exponential and Cauchy noise; the other serves the
    Gaussian noise alone. Each state sits behind its own lock, held for a whole block, so calls
    from several threads draw disjoint runs of one sequence. A count of zero or less writes
    nothing and leaves the states alone.
*/
namespace DspCollection
{
    /** Uniform values on [-1, 1). */
    void fillUniformNoise (float* p, int n);

    /** Sums of min (draws, 255) uniform values, scaled to zero mean and unit variance (close to
        normal). draws <= 0 writes nothing. */
    void fillGaussianNoise (float* p, int n, int draws);

    /** Exponential values of mean 1: -ln of a uniform value on [0, 1) by vectorFastLog, so never
        infinite (at most about 88.03). */
    void fillExponentialNoise (float* p, int n);

    /** Standard Cauchy values: tan (pi v / 2) of a uniform v on [-1, 1), by a rational
        approximation; the end -1 maps to a large finite value. */
    void fillCauchyNoise (float* p, int n);
}
