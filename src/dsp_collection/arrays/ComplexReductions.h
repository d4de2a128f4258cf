#pragma once

#include "dsp_collection/transforms/ComplexValue.h"

/**
    Sums over complex arrays (n elements as 2n floats, real part first), blocked as in
    BlockedSum.h: groups of 8 elements for the sum, 4 for the energy and the inner product, each
    complex result rounded to single precision part by part. n must not be negative; n = 0 sums
    to 0.
*/
namespace DspCollection
{
    /** Sum of z[k]. */
    ComplexValue<float> complexSum (const float* z, int n);

    /** Sum of a[k] * conj (b[k]). */
    ComplexValue<float> complexDot (const float* a, const float* b, int n);

    /** Sum of re^2 + im^2, the two squares of each element added one at a time. */
    float complexEnergy (const float* z, int n);

    /** sqrt (complexEnergy). */
    float complexNorm (const float* z, int n);

    /** complexEnergy / n (NaN for n = 0). */
    float complexMeanSquare (const float* z, int n);

    /** sqrt (complexMeanSquare) (NaN for n = 0). */
    float complexRms (const float* z, int n);

    /** Scales z to unit norm and returns the factor 1/norm; a norm below the guard value
        (zero and NaN included) leaves z alone and returns 1. */
    float complexNormalize (float* z, int n);
}
