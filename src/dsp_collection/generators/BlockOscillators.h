#pragma once

/**
    Block generators of periodic signals. Phases and frequencies are in cycles, a frequency or a
    cycle count measured from the first sample of the block to the last (n - 1 steps). Each
    returns the phase at which the block ends, reduced to [0, 1), so that blocks chain. With the
    centred flag the block is centred on the phase (it starts at phase - cycles/2). Constant-step
    sines come from a rotation recurrence in double precision. A count of zero or less writes
    nothing.
*/
namespace DspCollection
{
    /** p[i] = sin (2 pi (phase' + cycles i/(n - 1))); returns frac (phase' + cycles). */
    float fillSine (float* p, int n, float cycles, float phase, bool centred);

    /** p[k] = sin (2 pi (phase + f0 t + (f1 - f0) t^2/2)), t = k/(n - 1): a linear sweep;
        returns frac (phase + (f0 + f1)/2). */
    float fillLinearChirp (float* p, int n, float f0, float f1, float phase);

    /** A sweep whose frequency grows by a constant ratio per sample from f0 at the first sample to
        f1 at the last; returns the fractional phase reached at the last sample (frac (phase) for
        an empty block). */
    float fillExponentialChirp (float* p, int n, float f0, float f1, float phase);

    /** n interleaved pairs (cos, sin) of 2 pi (phase' + cycles i/(n - 1)); returns
        frac (phase' + cycles). */
    float fillComplexExponential (float* p, int n, float cycles, float phase, bool centred);

    /**
        A triangle that rises for the fraction rise of each cycle (0 at phase 0, +1 at rise/2,
        -1 at 1 - rise/2): 0.5 is symmetric, values near 1 a rising and near 0 a falling sawtooth.
        rise is clamped to [2^-23, 1 - 2^-23]; cycles must be at least 0 and at most one cycle per
        sample step. Returns frac (frac (phase') + cycles).
    */
    float fillSkewedTriangle (float* p, int n, float cycles, float rise, float phase, bool centred);
}
