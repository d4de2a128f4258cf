#pragma once

/**
    Magnitude, unwrapped phase and group delay of a rational transfer function H = B / A on a list
    of n frequencies. Each polynomial is passed as its coefficients in rising powers and its degree
    (at least 0), the denominator first.

    Digital routines: A (z) = sum a[k] z^-k with double coefficients, f in cycles per sample
    (left unchanged), evaluated at e^(-i 2 pi f) by a double-precision recurrence; the group delay
    is in samples. Analog routines: A (s) = sum a[k] s^k with float coefficients, f in cycles per
    unit of time, which the routine turns into radians per unit of time in place before it
    evaluates at s = i 2 pi f in single precision; the group delay is in units of time.

    Where an inverted polynomial is exactly zero, the outputs at that frequency are NaN or
    infinite (and a NaN phase carries into the later unwrapped phases). n <= 0 or a negative
    degree does nothing.
*/
namespace DspCollection
{
    /** magnitude[k] = |H|, phase[k] = arg H unwrapped along the array. */
    void digitalFrequencyResponse (float* magnitude, float* phase, const float* f, int n,
                                   const double* A, int dA, const double* B, int dB);

    /** As digitalFrequencyResponse, in s; f becomes 2 pi f in place. */
    void analogFrequencyResponse (float* magnitude, float* phase, float* f, int n,
                                  const float* A, int dA, const float* B, int dB);

    /** delay[k] = Re (sum k b[k] w^k / B (w)) - Re (sum k a[k] w^k / A (w)), in samples. */
    void digitalGroupDelay (float* delay, const float* f, int n,
                            const double* A, int dA, const double* B, int dB);

    /** delay[k] = Re (A' (s) / A (s)) - Re (B' (s) / B (s)) at s = i 2 pi f, in units of time;
        f becomes 2 pi f in place. */
    void analogGroupDelay (float* delay, float* f, int n,
                           const float* A, int dA, const float* B, int dB);
}
