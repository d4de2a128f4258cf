#pragma once

namespace DspCollection
{
    /**
        Quadrature phase-locked loop that tracks one frequency sample by sample. The input is
        mixed down by the loop's phasor, low-pass filtered into the I/Q pair written per sample to
        iqOutput (2N floats), and the phase error of (I, Q) steers the phase (proportional gain
        min (1, 19.5 b)) and the frequency (integral gain a quarter of its square). b is the loop
        bandwidth, lowestLowPass the lowest bandwidth of the I/Q low-pass (both cycles per
        sample). frequency (cycles per sample), phase (radians) and iq (the two low-pass values)
        are the caller's state, zero at start. Returns the tracked frequency.

        Tiny offsets from a process-wide generator, advanced once per call by an atomic step, keep
        the recursions out of the subnormal range; calls may run on several threads at once.
    */
    float trackPhaseLockedLoop (const float* input, float* iqOutput, int N, float b, float lowestLowPass,
                                float& frequency, float& phase, float* iq);
}
