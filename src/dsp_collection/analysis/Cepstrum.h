#pragma once

/**
    Conversion between a spectrum of binCount + 1 values (bin k at k sampleRate / (2 binCount) Hz,
    the last bin the Nyquist frequency) and its cepstrum, the type-I cosine transform of the log
    spectrum, and mel-frequency cepstral coefficients with triangular bands on the scale
    mel (f) = ln (1 + f / 700).
*/
namespace DspCollection
{
    /** In place: the spectrum is floored at 1e-10 times its largest value, turned into its fast
        natural logarithm and inverse type-I cosine transformed. A bin count the type-I cosine
        transform does not take (a power of two of at least 2) writes nothing. */
    void spectrumToCepstrum (float* values, int binCount);

    /** In place: the forward type-I cosine transform, then the exponential of every value. A bin
        count the type-I cosine transform does not take writes nothing. */
    void cepstrumToSpectrum (float* values, int binCount);

    /**
        coefficientCount mel-frequency cepstral coefficients of the spectrum (binCount + 1 values),
        with bandCount triangular bands evenly spaced in mel between the lowest and the highest
        frequency (Hz). The log band energies are floored at 1e-10 times the largest; coefficient
        0 is their sum and coefficient i their unscaled type-II cosine sum. A coefficient count or
        band count below 1, or a negative bin count, writes nothing.
    */
    void melFrequencyCepstrum (const float* spectrum, float* coefficients, int binCount, int bandCount,
                               int coefficientCount, float sampleRate, float highestFrequency,
                               float lowestFrequency);
}
