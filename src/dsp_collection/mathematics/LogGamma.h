#pragma once

/**
    The natural logarithm of the gamma function of |x| (the sign of x is discarded; there is no
    reflection), by piecewise approximations. Both are +infinity at 0.
*/
namespace DspCollection
{
    /** ln Gamma (|x|) in double precision, within about 1e-15 relative (1e-13 absolute near the
        zeros at 1 and 2). */
    double logGamma (double x);

    /** ln Gamma (|x|) in single precision throughout. */
    float logGammaFloat (float x);
}
