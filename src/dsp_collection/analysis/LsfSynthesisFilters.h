#pragma once

/**
    All-pole synthesis filters that run directly on M line spectral frequencies (cycles per
    sample, ascending; M even): 1 / A (z) with A = (P + Q) / 2, P (z) = (1 + z^-1) times the
    sections 1 - 2 cos (2 pi lsf[i]) z^-1 + z^-2 of the even-indexed frequencies and Q (z) =
    (1 - z^-1) times those of the odd-indexed ones. Samples are filtered in place.

    The state is 2M + 1 doubles kept by the caller, zero at start: cell 0 the fed-back output
    (-0.5 times the last output), cells 4j + 1 and 4j + 2 the first delay cells of the P and Q
    sections of pair j, cells 4j + 3 and 4j + 4 their second delay cells. Both filters use this
    layout, so they may share a state. Outputs below 1e-15 in magnitude become 0. An odd M is
    refused (nothing is changed); M = 0 passes the samples through that flush.
*/
namespace DspCollection
{
    /** Fixed frequencies. */
    void lsfSynthesisFilter (float* samples, const float* lsf, double* state, int count, int M);

    /** Frequencies gliding from the start set (first sample) to the end set (last sample) by
        per-frequency phasor rotation; a single sample uses their mean. */
    void interpolatedLsfSynthesisFilter (float* samples, const float* startLsf, const float* endLsf,
                                         double* state, int count, int M);
}
