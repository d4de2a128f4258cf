/*
 * Copies, swaps, splits, joins and converts sample arrays, with loop order and access chosen to
 * suit in-place use. Extracting a part of interleaved data runs upwards because the reads stay at
 * or ahead of the writes; interleaving runs downwards because its writes would otherwise overtake
 * its reads. The conversions between float and int32 move each value through memcpy, while those
 * between float and double share one typed loop.
 */
#include "dsp_collection/arrays/DataMovement.h"

#include <cstring>
#include <limits>
#include <utility>

namespace DspCollection
{
    namespace
    {
        /** The largest float below 2^31: anything above it saturates to the largest int32. */
        constexpr float largestConvertible = 2147483520.0f;
        // -2^31 is exact both as a float and as an int32, so this bound belongs to the convertible
        // range.
        constexpr float smallestConvertible = -2147483648.0f;

        /** dst[i] = convert (src[i]) in index order. */
        template <typename Destination, typename Source, typename Convert>
        void _convertEach (Destination* dst, const Source* src, int n, Convert&& convert)
        {
            for (int i = 0; i < n; ++i)
                dst[i] = convert (src[i]);
        }

        std::int32_t _roundedAndSaturated (float x) noexcept
        {
            // The next float above 2147483520 is 2^31, which no int32 holds, so casting it would
            // be undefined.
            if (x > largestConvertible)
                return std::numeric_limits<std::int32_t>::max();

            // NaN fails this comparison as well as the one above and so never reaches the cast.
            if (x >= smallestConvertible)
            {
                // 2.5 becomes 3.0 and gives 3; -2.5 becomes -3.0 and gives -3. At the ends of the
                // range the half is rounded away again, because neighbouring floats there are at
                // least 128 apart, so the sum cannot leave the range.
                const float shifted = x >= 0.0f ? x + 0.5f : x - 0.5f;
                return static_cast<std::int32_t> (shifted);
            }

            return std::numeric_limits<std::int32_t>::min();   // below the range, or NaN
        }
    }

    void complexCopy (float* dst, const float* src, int n)
    {
        // A negative count would turn into a huge size_t in the cast below.
        if (n > 0)
            std::memcpy (dst, src, static_cast<size_t> (n) * 2 * sizeof (float));
    }

    void complexSwap (float* a, float* b, int n)
    {
        for (int i = 0; i < 2 * n; ++i)
            std::swap (a[i], b[i]);
    }

    void complexRealPart (float* dst, const float* src, int n)
    {
        // The read at 2i is never behind the write at i, so in place no value is overwritten
        // before it is read.
        for (int i = 0; i < n; ++i)
            dst[i] = src[2 * i];
    }

    void complexImagPart (float* dst, const float* src, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = src[2 * i + 1];
    }

    void complexInterleave (float* dst, const float* re, const float* im, int n)
    {
        // For n = 3 the slots 4 and 5 are written first, then 2 and 3, then 0 and 1. The inputs
        // still to be read lie below i, and the writes at 2i and 2i + 1 do not touch them.
        for (int i = n - 1; i >= 0; --i)
        {
            // Both parts are read before either is stored: at i = 0 with dst equal to im, storing
            // the real part first would destroy im[0].
            const float real = re != nullptr ? re[i] : 0.0f;
            const float imaginary = im != nullptr ? im[i] : 0.0f;
            dst[2 * i] = real;
            dst[2 * i + 1] = imaginary;
        }
    }

    void gatherStrided (float* dst, const float* src, int n, int stride, int start)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = src[start + i * stride];
    }

    void scatterStrided (float* dst, const float* src, int n, int stride, int start)
    {
        for (int i = 0; i < n; ++i)
            dst[start + i * stride] = src[i];
    }

    void floatToDouble (double* dst, const float* src, int n)
    {
        _convertEach (dst, src, n, [] (float v) { return static_cast<double> (v); });
    }

    void doubleToFloat (float* dst, const double* src, int n)
    {
        _convertEach (dst, src, n, [] (double v) { return static_cast<float> (v); });
    }

    void floatToIntRounded (std::int32_t* dst, const float* src, int n)
    {
        if (n <= 0)
            return;

        // dst may share its storage with src: move each value through a bit copy.
        for (int i = 0; i < n; ++i)
        {
            float value;
            std::memcpy (&value, reinterpret_cast<const char*> (src) + i * sizeof (float), sizeof value);
            const std::int32_t converted = _roundedAndSaturated (value);
            std::memcpy (reinterpret_cast<char*> (dst) + i * sizeof (std::int32_t), &converted, sizeof converted);
        }
    }

    void intToFloat (float* dst, const std::int32_t* src, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            std::int32_t value;
            std::memcpy (&value, reinterpret_cast<const char*> (src) + i * sizeof (std::int32_t), sizeof value);
            // Integers beyond 2^24 may lose their low bits here: 16777217 becomes 16777216.
            const auto converted = static_cast<float> (value);
            std::memcpy (reinterpret_cast<char*> (dst) + i * sizeof (float), &converted, sizeof converted);
        }
    }
}
