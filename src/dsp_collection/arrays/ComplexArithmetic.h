#pragma once

#include "dsp_collection/transforms/ComplexValue.h"

/**
    Element-wise arithmetic on complex arrays: n elements stored as 2n floats, real part first,
    in single precision with the plain product formula. A count of zero or less writes nothing.
    Routines with one array work in place; complexAdd and complexSubtract may take the same array
    twice, while the second operand of complexMultiply and the source of complexMultiplyAdd must
    not overlap the destination.
*/
namespace DspCollection
{
    /** z[k] = z[k] * w[k]. */
    void complexMultiply (float* z, const float* w, int n);

    /** z[k] = z[k] + w[k]. */
    void complexAdd (float* z, const float* w, int n);

    /** z[k] = z[k] - w[k]. */
    void complexSubtract (float* z, const float* w, int n);

    /** z[k] = z[k] + c. */
    void complexAddScalar (float* z, ComplexValue<float> c, int n);

    /** z[k] = z[k] - c. */
    void complexSubtractScalar (float* z, ComplexValue<float> c, int n);

    /** z[k] = z[k] * c. */
    void complexScale (float* z, ComplexValue<float> c, int n);

    /** y[k] = y[k] + x[k] * c. */
    void complexMultiplyAdd (float* y, const float* x, ComplexValue<float> c, int n);

    /** z[k] = c. */
    void complexFill (float* z, ComplexValue<float> c, int n);

    /**
        z[k] = 1 / z[k]. Elements whose squared magnitude falls below the guard value in single
        precision are inverted in double precision; there a zero element becomes (NaN, NaN) and
        one too small for a finite reciprocal becomes infinite.
    */
    void complexReciprocal (float* z, int n);

    /** Elements with re^2 + im^2 <= threshold^2 (the boundary included) become (replacement, 0). */
    void complexReplaceSmall (float* z, float threshold, float replacement, int n);
}
