#pragma once

/**
    Inverse hyperbolic functions by their logarithmic formulas, applied as written for every
    argument in the argument's precision (instantiated for float and double): domain errors show
    as NaN or infinities.
*/
namespace DspCollection
{
    /** ln (x + sqrt (x x + 1)). */
    template <typename Real>
    Real arcSinh (Real x);

    /** ln (x + sqrt (x x - 1)); NaN for |x| < 1. */
    template <typename Real>
    Real arcCosh (Real x);

    /** 0.5 ln ((1 + x) / (1 - x)); +-infinity at +-1, NaN beyond. */
    template <typename Real>
    Real arcTanh (Real x);
}
