#pragma once

namespace DspCollection
{
    /**
        Line spectral frequencies of the predictor A (z) = 1 + a[1] z^-1 + ... + a[M] z^-M
        (a[0] is not read; M even): the angles, in cycles per sample and ascending, of the roots of
        P (z) = A (z) + z^-(M+1) A (1/z) (even indices) and Q (z) = A (z) - z^-(M+1) A (1/z) (odd
        indices), located as sign changes on a grid of B points, B the smallest power of two of
        at least gridSizeRequest and M / 2 + 1, and refined by a parabola through the squared
        values around each. The search alternates between P and Q and starts at grid point 1.

        Returns true when all M frequencies were found and are strictly ascending; the
        frequencies found are written either way. An odd M is refused (false, nothing written);
        M <= 0 gives true.
    */
    bool lpcToLsf (float* lsf, const double* a, int M, int gridSizeRequest);
}
