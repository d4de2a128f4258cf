#pragma once

#include <cstdint>

/**
    Moving samples between layouts and number formats. Complex arrays hold n elements as 2n
    floats, real part first. Counts are never negative; a count of 0 writes nothing. Strided
    indices are start + i * stride, so a stride may be zero or negative as long as every index
    lands inside the array. Nothing allocates, keeps state or fails.
*/
namespace DspCollection
{
    /** dst[k] = src[k] for n complex elements; the arrays must not overlap. */
    void complexCopy (float* dst, const float* src, int n);

    /** Exchanges a[k] and b[k] for n complex elements. */
    void complexSwap (float* a, float* b, int n);

    /** dst[i] = real part of src[i]; dst may be src. */
    void complexRealPart (float* dst, const float* src, int n);

    /** dst[i] = imaginary part of src[i]; dst may be src. */
    void complexImagPart (float* dst, const float* src, int n);

    /**
        dst[i] = (re[i], im[i]); a null re or im gives zeros there (one of them must be present).
        Written from the last element down, so dst may be the re (or im) array itself, which then
        expands in place and needs room for 2n floats.
    */
    void complexInterleave (float* dst, const float* re, const float* im, int n);

    /** dst[i] = src[start + i * stride]. */
    void gatherStrided (float* dst, const float* src, int n, int stride, int start);

    /** dst[start + i * stride] = src[i], in increasing i (the last write to a slot stays). */
    void scatterStrided (float* dst, const float* src, int n, int stride, int start);

    /** dst[i] = src[i] widened (exact). */
    void floatToDouble (double* dst, const float* src, int n);

    /** dst[i] = src[i] rounded to nearest single precision. */
    void doubleToFloat (float* dst, const double* src, int n);

    /**
        dst[i] = src[i] rounded half away from zero (x + 0.5 or x - 0.5 added in single precision,
        then truncated) and saturated: above 2147483520 gives 2147483647, below -2^31 and NaN give
        -2147483648. dst may be src.
    */
    void floatToIntRounded (std::int32_t* dst, const float* src, int n);

    /** dst[i] = src[i] rounded to nearest single precision; dst may be src. */
    void intToFloat (float* dst, const std::int32_t* src, int n);
}
