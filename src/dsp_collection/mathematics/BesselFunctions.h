#pragma once

/**
    Bessel functions of the first kind: J0 and J1 in double precision by piecewise approximations
    (power series, two ranges of segment polynomials, the Hankel asymptotic form), and Jn of any
    integer order in single precision from them by the three-term recurrence, forwards when |x|
    exceeds the order and by Miller's normalised backward recurrence otherwise. A NaN argument
    gives NaN.
*/
namespace DspCollection
{
    /** J0 (x). */
    double besselJ0 (double x);

    /** J1 (x), odd in x. */
    double besselJ1 (double x);

    /** Jn (x) for any integer n, J(-n) = (-1)^n Jn; computed in double, rounded once. Values
        below the float range come out as 0. */
    float besselJn (float x, int n);
}
