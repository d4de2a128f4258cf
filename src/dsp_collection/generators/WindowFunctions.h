#pragma once

/**
    Symmetric windows of n values: position i and n - 1 - i hold the same value, the ends are
    positions 0 and n - 1 and the normalised position is t = 2i/(n - 1) - 1 (denominator n - 1).
    All arithmetic is in double precision. The cosine sums are evaluated as polynomials P (x) in
    x = -cos (2 pi i/(n - 1)), with x from a rotation recurrence. One value writes the window's
    peak; a count of zero or less writes nothing.
*/
namespace DspCollection
{
    /** sin (pi lobes t)/(pi lobes t), 1 at the centre of an odd length; lobes must not be 0. */
    void sincWindow (float* p, int n, double lobes);

    /** 1 - abs (t); for even n the two middle values are (n - 2)/(n - 1). */
    void bartlettWindow (float* p, int n);

    /** a0 - a1 cos (2 pi i/(n - 1)); one value writes a0 + a1. */
    void twoTermCosineWindow (float* p, int n, double a0, double a1);

    /** a0 - a1 cos theta + a2 cos 2 theta - a3 cos 3 theta; one value writes a0 + a1 + a2 + a3. */
    void fourTermCosineWindow (float* p, int n, double a0, double a1, double a2, double a3);

    /** 0.5 - 0.5 cos theta. */
    void hannWindow (float* p, int n);

    /** 0.53836 - 0.46164 cos theta. */
    void hammingWindow (float* p, int n);

    /** 0.42 - 0.5 cos theta + 0.08 cos 2 theta. */
    void blackmanWindow (float* p, int n);

    /** 0.42323 - 0.49755 cos theta + 0.07922 cos 2 theta. */
    void blackmanHarris3Window (float* p, int n);

    /** 0.35875 - 0.48829 cos theta + 0.14128 cos 2 theta - 0.01168 cos 3 theta. */
    void blackmanHarris4Window (float* p, int n);

    /** The five-term flat top: 0.2155625 - 0.4159 cos theta + 0.278 cos 2 theta
        - 0.0836 cos 3 theta + 0.0069375 cos 4 theta. */
    void flatTopWindow (float* p, int n);

    /** exp (-2 d^2/(n sigma)^2) at distance d from the centre: a standard deviation of
        sigma n/2 samples. */
    void gaussianWindow (float* p, int n, double sigma);

    /** I0 (beta sqrt ((2 - u) u))/I0 (beta) with u = 2i/(n - 1). */
    void kaiserWindow (float* p, int n, double beta);
}
