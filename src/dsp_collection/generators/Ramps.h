#pragma once

/**
    Fills of n values running from a to b: a straight line, an exponential approach and a
    constant ratio. Values are computed in double precision, by running sums or products, and
    rounded when stored. A count of zero or less writes nothing.
*/
namespace DspCollection
{
    /** p[i] = a + i (b - a)/(n - 1) as a running sum (the last value is not forced to b); one
        value gives the midpoint. */
    void fillLinearRamp (float* p, int n, float a, float b);

    /**
        p[i] = a + (b - a)(1 - exp (-t/c))/(1 - exp (-1/c)) with t = i/(n - 1): the time constant
        c is a fraction of the segment. c <= 0 jumps to b after the first value; a c so large that
        the curve is a line fills the line; one value gives the curve's midpoint.
    */
    void fillExponentialSegment (float* p, int n, float a, float b, float c);

    /** p[i] = a r^i with r = (b/a)^(1/(n - 1)); zeros when a and b differ in sign, or either is
        zero or NaN; one value gives the geometric mean with the sign of a. */
    void fillGeometricRamp (float* p, int n, float a, float b);
}
