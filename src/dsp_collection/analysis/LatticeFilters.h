#pragma once

/**
    All-pole lattice synthesis filters on reflection coefficients k[0 ... p - 1] (k[m - 1] of
    stage m), in place, with a caller-owned double state of p delayed backward values (element 0
    the last output), zero at start. Outputs below 1e-15 in magnitude become 0, so a decaying
    state reaches exactly zero. p < 1 or count < 1 changes nothing.
*/
namespace DspCollection
{
    /** Fixed coefficients. */
    void latticeSynthesisFilter (float* samples, double* state, const double* k, int count, int p);

    /** Coefficients moving linearly from the start set (first sample) to the end set (last
        sample); a single sample uses their mean. The caller's sets are not changed. */
    void interpolatedLatticeSynthesisFilter (float* samples, double* state, const double* startK,
                                             const double* endK, int count, int p);
}
