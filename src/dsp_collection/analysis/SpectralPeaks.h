#pragma once

/**
    Short-time spectral analysis for sinusoidal modelling: a frame of length n is windowed
    and transformed (forward real FFT, Nyquist value cleared), giving h = n / 2 bins X[k];
    per-bin frequencies and times are reassigned by the ratios of the transforms under the
    frequency and time windows, and peaks are reported with amplitudes corrected for the window's
    main-lobe shape.
*/
namespace DspCollection
{
    /** g (u) = 1 + c[0] u + c[1] u^2 + c[2] u^3 + c[3] u^4, u the squared offset of a peak from
        its bin centre in bins: the window spectrum's peak over its value at that offset. */
    struct PeakAmplitudeCorrection
    {
        float c[4];
    };

    /**
        Prepares an analysis window of n + 1 values in place, scaled so that its first n values
        sum to 1, and derives from it the frequency window (-w' / (2 pi n), w' the derivative over
        the unit interval; the last value is left as the derivative) and the time window
        ((i / n - 0.5) w[i], the last value 0.5), each of n + 1 values. The correction is fitted to
        the main lobe of the spectrum of the 17 window samples w[k (n / 16)], which stands for the
        window's own over offsets up to one bin. An n below 16, whose taps would not lie apart,
        writes nothing.
    */
    void prepareAnalysisWindow (float* window, float* frequencyWindow, float* timeWindow,
                                PeakAmplitudeCorrection& correction, int n);

    /**
        Analyses one frame (n floats, transformed in place). The window, frequency window and time
        window hold n + 1 values as a window preparation makes them; work holds n floats.
        frequencies (n values) receives k / n + Im (X_f[k] / X[k]) cycles per sample in its first
        h entries and the bin centres k / n above; times (n values) receives Re (X_t[k] / X[k]),
        frame lengths from the frame centre, in its first h entries; amplitudes (h values) receives
        the signed DC value, 0 at the last bin and, between, the corrected amplitude at every
        peak and 0 elsewhere. Any output may be null. An n that the real FFT does not take (a
        power of two of at least 2) writes nothing.
    */
    void analyseSpectralPeaks (float* frame, float* frequencies, float* amplitudes, float* times, int n,
                               const float* window, const float* frequencyWindow, const float* timeWindow,
                               float* work, const PeakAmplitudeCorrection& correction);
}
