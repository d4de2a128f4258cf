#pragma once

namespace DspCollection
{
    /**
        Replaces each of n values by a fast approximation of its natural logarithm, taken from the
        bit pattern: exponent times ln 2 plus a polynomial fit of ln (1 + m) on the mantissa
        fraction m. The sign bit is ignored (a negative value gives the logarithm of its
        magnitude), and 0 gives -127 ln 2, about -88.03, instead of an infinity.
    */
    void vectorFastLog (float* x, int n);
}
