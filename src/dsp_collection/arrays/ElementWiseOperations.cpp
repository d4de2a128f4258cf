/*
 * Overwrites arrays element by element, with the arithmetic passed as small lambdas to one of two
 * shared loops. One loop hands the lambda a single value, the other the values of both arrays at
 * the same index, and the result is stored before the next index is read. Absolute value and sign
 * work on the bit pattern of the float instead of comparing it. Conjugation, reversal, copying and
 * swapping only move values or flip signs and have their own loops or a memcpy.
 */
#include "dsp_collection/arrays/ElementWiseOperations.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace DspCollection
{
    namespace
    {
        constexpr std::uint32_t signBit = 0x80000000u;
        // The bit pattern of 1.0f; setting the sign bit in it gives -1.0f.
        constexpr std::uint32_t bitsOfOne = 0x3f800000u;

        // Copies the bytes, so the value is reinterpreted and not converted, without breaking the
        // aliasing rules a pointer cast would violate.
        std::uint32_t _bitsOf (float value) noexcept
        {
            std::uint32_t bits;
            std::memcpy (&bits, &value, sizeof bits);
            return bits;
        }

        float _floatOf (std::uint32_t bits) noexcept
        {
            float value;
            std::memcpy (&value, &bits, sizeof value);
            return value;
        }

        template <typename Operation>
        void _forEach (float* x, int n, Operation&& operation)
        {
            for (int i = 0; i < n; ++i)
                x[i] = operation (x[i]);
        }

        // Both operands are read before the store, so with y equal to x an addition doubles every
        // element.
        template <typename Operation>
        void _forEachPair (float* x, const float* y, int n, Operation&& operation)
        {
            for (int i = 0; i < n; ++i)
                x[i] = operation (x[i], y[i]);
        }
    }

    void vectorScale (float* x, float factor, int n)
    {
        _forEach (x, n, [factor] (float v) { return v * factor; });
    }

    void vectorAddScalar (float* x, float value, int n)
    {
        _forEach (x, n, [value] (float v) { return v + value; });
    }

    void vectorSubtractScalar (float* x, float value, int n)
    {
        _forEach (x, n, [value] (float v) { return v - value; });
    }

    void vectorFill (float* x, float value, int n)
    {
        _forEach (x, n, [value] (float) { return value; });
    }

    void vectorAdd (float* x, const float* y, int n)
    {
        _forEachPair (x, y, n, [] (float a, float b) { return a + b; });
    }

    void vectorSubtract (float* x, const float* y, int n)
    {
        _forEachPair (x, y, n, [] (float a, float b) { return a - b; });
    }

    void vectorMultiply (float* x, const float* y, int n)
    {
        _forEachPair (x, y, n, [] (float a, float b) { return a * b; });
    }

    void vectorMultiplyAdd (float* x, const float* y, float factor, int n)
    {
        _forEachPair (x, y, n, [factor] (float a, float b) { return a + b * factor; });
    }

    void vectorMax (float* x, const float* y, int n)
    {
        // Equal values also take b, which shows only for zeros: +0 against -0 gives -0.
        _forEachPair (x, y, n, [] (float a, float b) { return a > b ? a : b; });
    }

    void vectorMin (float* x, const float* y, int n)
    {
        _forEachPair (x, y, n, [] (float a, float b) { return a < b ? a : b; });
    }

    void vectorClamp (float* x, int n, float hi, float lo)
    {
        _forEach (x, n, [hi, lo] (float v)
        {
            // The order of the operands decides what NaN becomes. Written as v > hi ? hi : v, this
            // line would pass NaN on, and the next would turn it into lo.
            const float limited = v < hi ? v : hi;
            return limited > lo ? limited : lo;
        });
    }

    void vectorReplaceSmall (float* x, float threshold, float replacement, int n)
    {
        _forEach (x, n, [threshold, replacement] (float v)
        {
            // The negated test lets NaN leave unchanged; a plain test for greater than the
            // threshold would be false for it and send it on to be replaced.
            if (! (std::fabs (v) <= threshold))
                return v;

            return v >= 0.0f ? replacement : -replacement;
        });
    }

    void vectorAbs (float* x, int n)
    {
        // -2 is 0xc0000000; with the top bit cleared it is 0x40000000, which is 2.
        _forEach (x, n, [] (float v) { return _floatOf (_bitsOf (v) & ~signBit); });
    }

    void vectorSign (float* x, int n)
    {
        // For -3.5 only the sign bit survives the mask, and joined with the pattern of 1 it gives
        // 0xbf800000, which is -1.
        _forEach (x, n, [] (float v) { return _floatOf (bitsOfOne | (_bitsOf (v) & signBit)); });
    }

    void vectorReciprocal (float* x, int n)
    {
        _forEach (x, n, [] (float v) { return 1.0f / v; });
    }

    void vectorSqrt (float* x, int n)
    {
        _forEach (x, n, [] (float v) { return std::sqrt (v); });
    }

    void vectorSin (float* x, int n)
    {
        _forEach (x, n, [] (float v) { return std::sin (v); });
    }

    void vectorCos (float* x, int n)
    {
        _forEach (x, n, [] (float v) { return std::cos (v); });
    }

    void vectorExp (float* x, int n)
    {
        _forEach (x, n, [] (float v) { return std::exp (v); });
    }

    void complexConjugate (float* z, int n)
    {
        for (int i = 0; i < n; ++i)
            z[2 * i + 1] = -z[2 * i + 1];
    }

    void vectorReverse (float* x, int n)
    {
        // The halved count rounds down: n = 5 swaps 0 with 4 and 1 with 3. Running over all n
        // would swap each pair twice and restore the old order.
        for (int i = 0; i < n / 2; ++i)
            std::swap (x[i], x[n - 1 - i]);
    }

    void vectorCopy (float* destination, const float* source, int n)
    {
        // Keeps a negative count from becoming a huge byte count in the cast.
        if (n > 0)
            std::memcpy (destination, source, static_cast<size_t> (n) * sizeof (float));
    }

    void vectorSwap (float* x, float* y, int n)
    {
        for (int i = 0; i < n; ++i)
            std::swap (x[i], y[i]);
    }
}
