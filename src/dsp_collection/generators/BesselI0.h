#pragma once

namespace DspCollection
{
    /** I0 (x), the modified Bessel function of the first kind of order zero, in double
        precision (relative error near double rounding); the Kaiser window's shape. */
    double besselI0 (double x);
}
