#pragma once

/**
    Linear-prediction analysis and its filters. The predictor is A (z) = a[0] + a[1] z^-1 + ... +
    a[p] z^-p with a[0] = 1, in double precision; k[m - 1] is the reflection coefficient of
    stage m. Filter states are caller-owned arrays of p values, zero at start, passed with every
    block; samples are filtered in place. The filters take an order p >= 1.
*/
namespace DspCollection
{
    /** The outcome of levinsonDurbin. */
    struct LevinsonResult
    {
        /** The largest reflection magnitude met. */
        float peakReflection;
        /** The prediction error energy over r[0]. */
        float residualEnergy;
    };

    /**
        Levinson-Durbin recursion from the autocorrelation r[0 ... p] to a[0 ... p] and
        k[0 ... p - 1]. An autocorrelation without energy (r[0] below the smallest normal float)
        gives zero coefficients and (0, 1); a reflection of magnitude 1 or more (an unstable
        predictor) gives zero coefficients and (1, 1). p <= 0 writes a[0] alone and gives (0, 1).
    */
    LevinsonResult levinsonDurbin (double* a, double* k, const float* r, int p);

    /** Prediction-error (whitening) filter: y[t] = sum a[m] x[t - m], the state holding the last
        p inputs, most recent first. */
    void lpcAnalysisFilter (float* samples, float* state, const double* a, int count, int p);

    /** All-pole synthesis filter 1 / A (z), the state holding the last p outputs, most recent
        first; outputs below 1e-15 in magnitude become 0. */
    void lpcSynthesisFilter (float* samples, double* state, const double* a, int count, int p);
}
