#pragma once

/**
    Design of half-band low-pass filters built from two parallel chains of second-order allpass
    sections, with coefficients from an elliptic prototype. Coefficient i belongs to path i mod 2;
    each is the section (a + h z^-2) / (1 + a h z^-2), h = +1 in the plain form and -1 in the
    quadrature form; path 1 carries one extra sample of delay. n coefficients make a filter of
    order 2n + 1. The transition width is a fraction of the sample rate in (0, 0.5), the
    attenuation a positive number of dB, frequencies fractions of the sample rate. All in double.
*/
namespace DspCollection
{
    /** k (the squared tangent of the transition) and the nome q of the elliptic prototype. */
    void halfBandTransitionTerms (double transitionWidth, double& k, double& q);

    /** The odd order (at least 3, unless the unrounded order is negative) that reaches the
        attenuation for the nome q. */
    int halfBandOrder (double attenuationDb, double q);

    /** Coefficients needed for the attenuation and transition width: (order - 1) / 2, rounded
        toward minus infinity. */
    int halfBandCoefficientCount (double attenuationDb, double transitionWidth);

    /** Stopband attenuation (dB) of the given order for the nome q. */
    double halfBandAttenuationForOrder (double q, int order);

    /** Stopband attenuation (dB) of count coefficients for the transition width. */
    double halfBandAttenuationForCount (int count, double transitionWidth);

    /** sum over m >= 0 of (-1)^m q^(m (m + 1)) sin ((2m + 1) c pi / order), up to the first term
        not above 1e-100 in magnitude (included). */
    double halfBandNumeratorSeries (double q, int order, int c);

    /** sum over m >= 1 of (-1)^m q^(m m) cos (2 c m pi / order), with the same stop rule. */
    double halfBandDenominatorSeries (double q, int order, int c);

    /** Allpass coefficient number index (from 0). */
    double halfBandCoefficient (int index, double k, double q, int order);

    /** Writes the coefficients for the attenuation and transition width and returns their count;
        a count below 1 writes nothing and is returned as it is. */
    int designHalfBand (double* coefficients, double attenuationDb, double transitionWidth);

    /** Writes count coefficients for the transition width. */
    void designHalfBandForCount (double* coefficients, int count, double transitionWidth);

    /** Phase delay (samples) of one allpass section at frequency f. */
    double allpassSectionPhaseDelay (double coefficient, double f, bool quadratureForm);

    /** Group delay (samples) of one allpass section at frequency f. */
    double allpassSectionGroupDelay (double coefficient, double f, bool quadratureForm);

    /** Phase delay of the structure: path 0 plus half the path difference taken as an angle
        (path 0 alone in the quadrature form or at f <= 0). */
    double halfBandPhaseDelay (const double* coefficients, int count, double f, bool quadratureForm);

    /** Group delay of path 0: the even-indexed sections. */
    double halfBandGroupDelay (const double* coefficients, int count, double f, bool quadratureForm);

    /** A delay measure for designHalfBandForDelay and the form flag it is called with. */
    struct HalfBandDelayMeasure
    {
        double (*measure) (const double* coefficients, int count, double f, bool quadratureForm);
        bool quadratureForm;
    };

    /** Largest coefficient count designHalfBandForDelay takes. */
    constexpr int largestDelayMatchedCount = 256;

    /** designHalfBandForDelay: the target delay lies not strictly between the bound delays, or
        the count is outside 0 ... largestDelayMatchedCount. */
    constexpr int halfBandTargetOutOfRange = -1;
    /** designHalfBandForDelay: the converged design's attenuation is outside the allowed range. */
    constexpr int halfBandAttenuationOutOfRange = -2;
    /** designHalfBandForDelay: no midpoint design met the tolerance. */
    constexpr int halfBandNotConverged = -3;

    /**
        Bisects the transition width between the two bounds until count coefficients have the
        target delay at frequency f within the tolerance. Returns 0 and writes the attenuation and
        width (either may be null) on success; on -2 or -3 the coefficients of the last midpoint
        stay in the array and the out-values are untouched; on -1 nothing is written.
    */
    int designHalfBandForDelay (double* coefficients, double* attenuationDb, double* transitionWidth,
                                int count, double targetDelay, double f, double tolerance,
                                double lowestAttenuationDb, double highestAttenuationDb,
                                double firstTransitionBound, double secondTransitionBound,
                                HalfBandDelayMeasure measure);

    /** designHalfBandForDelay with the plain-form phase delay of the structure. */
    int designHalfBandForPhaseDelay (double* coefficients, double* attenuationDb, double* transitionWidth,
                                     int count, double targetDelay, double f, double tolerance,
                                     double lowestAttenuationDb, double highestAttenuationDb,
                                     double firstTransitionBound, double secondTransitionBound);

    /** designHalfBandForDelay with the plain-form group delay of path 0. */
    int designHalfBandForGroupDelay (double* coefficients, double* attenuationDb, double* transitionWidth,
                                     int count, double targetDelay, double f, double tolerance,
                                     double lowestAttenuationDb, double highestAttenuationDb,
                                     double firstTransitionBound, double secondTransitionBound);
}
