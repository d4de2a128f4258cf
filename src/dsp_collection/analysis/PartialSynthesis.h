#pragma once

/**
    Oscillators that add one partial, A (t) cos theta (t) for t = 0 ... N - 1, into an output
    block. Frequencies in cycles per sample, phases in radians; the amplitude moves linearly from
    A0 towards A1 (reached at t = N); the phase recurrences run in double precision.
*/
namespace DspCollection
{
    /** Cubic phase meeting f0 and phi0 at t = 0 and f1 and phi1 (up to whole turns, the number
        chosen for the smoothest phase) at t = N. Returns N, or 0 (adding nothing) for N <= 0. */
    int synthesiseCubicPhasePartial (float* output, int N, float f0, float f1, float A0, float A1,
                                     float phi0, float phi1);

    /** Frequency sweeping linearly from f0 towards f1 from phase phi0. Returns the phase at
        t = N wrapped into [-pi, pi); N <= 0 adds nothing. */
    float synthesiseLinearSweepPartial (float* output, int N, float f0, float f1, float A0, float A1, float phi0);
}
