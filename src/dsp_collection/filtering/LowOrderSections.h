#pragma once

/**
    First- and second-order recursive sections that process a block of floats in place and carry
    their state between blocks. The transfer function is (b0 + b1 z^-1 [+ b2 z^-2]) /
    (1 + a1 z^-1 [+ a2 z^-2]); a[0] is never read.

    Each routine adds offsets of about 1e-16 to 1e-15 into its recursion so that the state never
    decays into the subnormal range when the input falls silent. The offsets come from one
    process-wide generator per routine, advanced once per call (also for an empty block) by an
    atomic step, so the routines may run on several threads at once.
*/
namespace DspCollection
{
    /** Direct form II with state s (the delay element), single precision, four samples per
        iteration. */
    void firstOrderSection (float* x, int n, const float* a, const float* b, float& s);

    /** As firstOrderSection, with a1, b0 and b1 moving linearly from the start to the end set
        across the block (the last sample of a block of n >= 2 uses the end set). n <= 0 leaves
        the state alone. */
    void rampedFirstOrderSection (float* x, int n, const float* startA, const float* endA,
                                  const float* startB, const float* endB, float& s);

    /** Transposed direct form II in double precision, state[0] = s1 and state[1] = s2. n < 1
        changes neither signal nor state. */
    void secondOrderSection (float* x, int n, const double* a, const double* b, double* state);
}
