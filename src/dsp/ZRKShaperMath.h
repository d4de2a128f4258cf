#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "dsp/ZRKVectorClones.h"

/**
    The building blocks shared by the thirty distortion laws: a rational soft saturator, a
    sine-arch approximation (Bhaskara I's formula), a [7/6] Padé sine, a sine-squared fold,
    Chebyshev polynomials of the first kind, a cubic soft clip and a 15-bit mask quantiser.

    Everything is single precision and free of library calls except fold() above a quarter turn,
    so loops over these inline functions stay open to vectorisation.
*/
struct ZRKShaperMath
{
    static constexpr float pi = 3.1415927f;
    static constexpr float halfPi = 1.5707964f;

    /** Bhaskara's denominator constant, 5π². */
    static constexpr float bhaskaraDenominator = 49.348026f;

    /** Full scale of the 15-bit mask quantiser. */
    static constexpr int maskFullScale = 32767;

    /** R: v(v² + 27)/(9v² + 27), the unlimited rational tanh-like curve. */
    static inline float rational (float v) noexcept
    {
        const auto v2 = v * v;
        return v * (v2 + 27.0f) / (9.0f * v2 + 27.0f);
    }

    /** T: rational() limited to ±1 outside ±3, where it meets 1. */
    static inline float saturate (float v) noexcept
    {
        const auto r = rational (v);
        return v > 3.0f ? 1.0f : (v < -3.0f ? -1.0f : r);
    }

    /** T for a value known not to be below -3. */
    static inline float saturatePositive (float v) noexcept
    {
        const auto r = rational (v);
        return v > 3.0f ? 1.0f : r;
    }

    /**
        saturate (v) / divisor in one division: the rational curve's denominator takes the divisor
        along, which spares the vector loops a second divide. Within a few ulp of the two-step
        form for any divisor of at least 1.
    */
    static inline float saturateOver (float v, float divisor) noexcept
    {
        const auto v2 = v * v;
        const auto inside = ! (v > 3.0f || v < -3.0f); // NaN stays NaN, as with saturate()
        const auto numerator = inside ? v * (v2 + 27.0f) : (v > 0.0f ? 1.0f : -1.0f);
        const auto denominator = inside ? (9.0f * v2 + 27.0f) * divisor : divisor;
        return numerator / denominator;
    }

    /** B: Bhaskara's sine arch 16u/(5π² - 4u), odd, evaluated for any v. */
    static inline float sineArch (float v) noexcept
    {
        const auto positive = v > 0.0f;
        const auto u = positive ? (pi - v) * v : (v + pi) * -v;
        const auto b = 16.0f * u / (bhaskaraDenominator - 4.0f * u);
        return positive ? b : -b;
    }

    /** Bs: the sine arch held at ±1 beyond a quarter turn. */
    static inline float sineArchSaturated (float v) noexcept
    {
        const auto b = sineArch (v);
        return v > 0.0f ? (v < halfPi ? b : 1.0f) : (v > -halfPi ? b : -1.0f);
    }

    /**
        sineArchSaturated (v) / divisor in one division: the arch's denominator takes the divisor
        along. Within a few ulp of the two-step form for any divisor of at least 1; zero, NaN and
        the saturated ends come out as the two-step form gives them.
    */
    static inline float sineArchSaturatedOver (float v, float divisor) noexcept
    {
        const auto a = std::abs (v);
        const auto u = (pi - a) * a;
        const auto inside = a < halfPi; // NaN takes the saturated end, as with sineArchSaturated()
        const auto numerator = inside ? 16.0f * u : 1.0f;
        const auto denominator = inside ? (bhaskaraDenominator - 4.0f * u) * divisor : divisor;
        const auto quotient = numerator / denominator;
        const auto withSign = v > 0.0f ? quotient : -quotient;
        return a == 0.0f ? v : withSign; // ±0 keeps its sign
    }

    /** P: the [7/6] Padé approximant of sine. */
    static inline float padeSine (float v) noexcept
    {
        const auto v2 = v * v;
        const auto numerator = (((479249.0f * v2 - 52785432.0f) * v2 + 1640635904.0f) * v2 - 11511340032.0f) * -v;
        const auto denominator = ((18361.0f * v2 + 3177720.0f) * v2 + 277920704.0f) * v2 + 11511340032.0f;
        return numerator / denominator;
    }

    /**
        F for a ≥ 0: the Padé sine up to a quarter turn, sin² beyond, so values fold back below 1.
        The cosine is cosine() (within 1e-7 of the true value up to 8192); exact selects the
        correctly rounded library cosine.
    */
    template <bool exact = false>
    static inline float fold (float a) noexcept
    {
        const auto below = padeSine (a);
        const auto c = exact ? correctlyRounded (std::cos, 2.0f * a) : cosine (2.0f * a);
        const auto above = (c - 1.0f) * -0.5f;
        return a < halfPi ? below : above;
    }

    static inline float cheb3 (float y) noexcept { return 4.0f * y * y * y - 3.0f * y; }

    static inline float cheb4 (float y) noexcept
    {
        const auto y2 = y * y;
        return 8.0f * y2 * y2 - 8.0f * y2 + 1.0f;
    }

    static inline float cheb5 (float y) noexcept
    {
        const auto y2 = y * y;
        return 16.0f * y2 * y2 * y - 20.0f * y2 * y + 5.0f * y;
    }

    static inline float cheb6 (float y) noexcept
    {
        const auto y2 = y * y;
        return 32.0f * y2 * y2 * y2 - 48.0f * y2 * y2 + 18.0f * y2 - 1.0f;
    }

    static inline float cheb7 (float y) noexcept
    {
        const auto y2 = y * y;
        return 64.0f * y2 * y2 * y2 * y - 112.0f * y2 * y2 * y + 56.0f * y2 * y - 7.0f * y;
    }

    static inline float cheb9 (float y) noexcept
    {
        const auto y2 = y * y;
        const auto y4 = y2 * y2;
        return 256.0f * y4 * y4 * y - 576.0f * y4 * y2 * y + 432.0f * y4 * y - 120.0f * y2 * y + 9.0f * y;
    }

    /** sg: 1 above zero, -1 otherwise (zero counts as negative). */
    static inline float signOf (float v) noexcept { return v > 0.0f ? 1.0f : -1.0f; }

    /** a below w = 0, c above w = 1, linear between. */
    static inline float mix (float a, float c, float w) noexcept
    {
        const auto blend = (1.0f - w) * a + w * c;
        return w <= 0.0f ? a : (w >= 1.0f ? c : blend);
    }

    /** K: the cubic soft clip v - v³/3, flat at ±2/3 beyond ±1. */
    static inline float cubicClip (float v) noexcept
    {
        const auto cubic = v - v * v * v / 3.0f;
        return v > 1.0f ? 2.0f / 3.0f : (v > -1.0f ? cubic : -2.0f / 3.0f);
    }

    /** v limited to [low, high]; a NaN comes back as low. */
    static inline float limit (float v, float low, float high) noexcept
    {
        const auto above = v > low ? v : low;
        return above < high ? above : high;
    }

    /**
        The integer part of v (towards zero) as an int, for values that fit; out-of-range values
        and NaN are limited first, so the conversion is always defined.
    */
    static inline int32_t toInt (float v) noexcept
    {
        return static_cast<int32_t> (limit (v, -largestConvertible, largestConvertible));
    }

    /** The largest float below 2^31, the end of the range that converts to int32_t. */
    static constexpr float largestConvertible = 2147483520.0f;

    /**
        trunc(v), exactly, without an integer conversion (which keeps AVX loops vectorisable):
        below 2^23 adding and removing 2^23 rounds |v| to a whole number, corrected down to its
        floor; every float of magnitude 2^23 or more is already whole.
    */
    static inline float truncate (float v) noexcept
    {
        constexpr float wholeFrom = 8388608.0f; // 2^23
        const auto a = std::abs (v);
        const auto rounded = (a + wholeFrom) - wholeFrom;
        const auto whole = rounded > a ? rounded - 1.0f : rounded;
        return std::copysign (a < wholeFrom ? whole : a, v);
    }

    /** floor(v), exactly. */
    static inline float floorOf (float v) noexcept
    {
        const auto t = truncate (v);
        return t > v ? t - 1.0f : t;
    }

    /** ceil(v), exactly. */
    static inline float ceilOf (float v) noexcept
    {
        const auto t = truncate (v);
        return t < v ? t + 1.0f : t;
    }

    /** ceil(w) for w ≥ 0 (or NaN), exactly: below 2^23 the nearest whole number, raised by one where it lies below w. */
    static inline float ceilOfNonNegative (float w) noexcept
    {
        constexpr float wholeFrom = 8388608.0f; // 2^23
        const auto nearest = (w + wholeFrom) - wholeFrom;
        const auto up = nearest < w ? nearest + 1.0f : nearest;
        return w < wholeFrom ? up : w;
    }

    /** v rounded to the nearest whole number, halves away from zero (std::round), exactly. */
    static inline float roundHalfAway (float v) noexcept
    {
        const auto t = truncate (v);
        const auto away = v > 0.0f ? t + 1.0f : t - 1.0f;
        return std::abs (v - t) >= 0.5f ? away : t;
    }

    /** 2^v within 2 ulp of std::exp2 for v in the normal range; whole v are exact. */
    static inline float power2 (float v) noexcept
    {
        // The exponent range is far below 2^22, so adding and removing 1.5 · 2^23 rounds to the
        // nearest whole number (ties to even) with no further care; a NaN is limited to -126.
        constexpr float roundingShift = 12582912.0f;
        const auto whole = (limit (v, -126.0f, 127.0f) + roundingShift) - roundingShift;
        const auto f = v - whole; // [-0.5, 0.5]
        // Minimax polynomial of 2^f - 1 (Cephes exp2f).
        auto p = 1.535336188319500e-4f;
        p = p * f + 1.339887440266574e-3f;
        p = p * f + 9.618437357674640e-3f;
        p = p * f + 5.550332471162809e-2f;
        p = p * f + 2.402264791363012e-1f;
        p = p * f + 6.931472028550421e-1f;
        const auto fraction = 1.0f + p * f;
        const auto exponentBits = static_cast<uint32_t> (static_cast<int32_t> (whole) + 127) << 23;
        float scale;
        std::memcpy (&scale, &exponentBits, sizeof (scale));
        return fraction * scale;
    }

    /**
        tanh(v) without a library call: (1 - t) / (1 + t) with t = e^(-2|v|) from power2(), within
        1e-6 of std::tanh everywhere (the error of t is at most a few parts in 10^7).
    */
    static inline float hyperbolicTangent (float v) noexcept
    {
        constexpr float minusTwoOverLn2 = -2.88539008f; // -2 log2(e)
        const auto t = power2 (limit (std::abs (v) * minusTwoOverLn2, -126.0f, 0.0f));
        return std::copysign ((1.0f - t) / (1.0f + t), v);
    }

    /**
        sin(v) without a library call, so loops stay vectorisable: reduction by π/4 in three
        parts and minimax polynomials (Cephes sinf). Within 1e-7 of std::sin for |v| ≤ 8192.
    */
    static inline float sine (float v) noexcept
    {
        const auto reduced = _reduceQuarterPi (std::abs (v));
        const auto j = reduced.octant;
        const auto y = (j & 2) != 0 ? _cosinePolynomial (reduced.remainder) : _sinePolynomial (reduced.remainder);
        const auto flip = (static_cast<uint32_t> (j & 4) << 29) ^ (_bitsOf (v) & signBit);
        return _fromBits (_bitsOf (y) ^ flip);
    }

    /**
        sin(v) for v known to lie in [0, 2π]: one half-turn step and one mirror about a quarter
        turn (both exact subtractions of a two-part π) leave [0, π/2], where one odd polynomial
        serves. Within 2e-7 of std::sin over the range, at about half the cost of sine().
    */
    static inline float sineWithinTurn (float v) noexcept
    {
        // t + low is the angle past the last half turn; only the final addition rounds.
        const auto upperHalf = v > pi;
        const auto t = upperHalf ? v - pi : v;
        const auto low = upperHalf ? -piLow : 0.0f;
        const auto r = t > halfPi ? (pi - t) + (piLow - low) : t + low;
        const auto y = _quarterTurnSinePolynomial (r);
        return upperHalf ? -y : y;
    }

    /** cos(v) by the same reduction as sine(); within 1e-7 of std::cos for |v| ≤ 8192. */
    static inline float cosine (float v) noexcept
    {
        const auto reduced = _reduceQuarterPi (std::abs (v));
        const auto j = reduced.octant;
        const auto y = (j & 2) != 0 ? _sinePolynomial (reduced.remainder) : _cosinePolynomial (reduced.remainder);
        const auto flip = (static_cast<uint32_t> (j & 4) << 29) ^ (static_cast<uint32_t> (j & 2) << 30);
        return _fromBits (_bitsOf (y) ^ flip);
    }

    /** sin v and the squared sines of 3v, 5v and 7v. */
    struct OddHarmonics
    {
        float sine, third, fifth, seventh;
    };

    /**
        sin v and sin²(n v) for n = 3, 5, 7 from one reduction, without the magnified rounding of
        Chebyshev polynomials of sin v near ±1: with v = qπ/2 + r, |r| ≤ π/4 and c = cos 2r,
        sin (n r) = sin r · (1 + 2 cos 2r + ... + 2 cos ((n - 1) r)), whose terms are polynomials
        in c ∈ [0, 1] and add without cancellation; an odd q takes cos²(n r) = 1 - sin²(n r).
        sin v within 1e-7, the squares within 1e-6, for |v| ≤ 1024.
    */
    ZRK_ALWAYS_INLINE static inline OddHarmonics oddHarmonics (float v) noexcept
    {
        const auto reduced = _reduceQuarterPi (std::abs (v));
        const auto j = reduced.octant;
        const auto sr = _sinePolynomial (reduced.remainder);
        const auto cr = _cosinePolynomial (reduced.remainder);
        const auto y = (j & 2) != 0 ? cr : sr;
        const auto flip = (static_cast<uint32_t> (j & 4) << 29) ^ (_bitsOf (v) & signBit);

        const auto u = sr * sr;
        const auto c = 1.0f - 2.0f * u;             // cos 2r
        const auto c4 = 2.0f * c * c - 1.0f;         // cos 4r
        const auto c6 = (4.0f * c * c - 3.0f) * c;   // cos 6r
        const auto d3 = 1.0f + 2.0f * c;
        const auto d5 = d3 + 2.0f * c4;
        const auto d7 = d5 + 2.0f * c6;
        const auto quarterOdd = (j & 2) != 0;
        const auto squared = [u, quarterOdd] (float d) { const auto e = u * d * d; return quarterOdd ? 1.0f - e : e; };
        return { _fromBits (_bitsOf (y) ^ flip), squared (d3), squared (d5), squared (d7) };
    }

    /** A library function of v evaluated in double precision and rounded once to float. */
    static inline float correctlyRounded (double (*function) (double), float v) noexcept
    {
        return static_cast<float> (function (static_cast<double> (v)));
    }

    /** Beyond this magnitude sine() and cosine() lose accuracy; laws fall back to the library. */
    static constexpr float fastTrigLimit = 8192.0f;

    /** M: y to 15 bits, AND mask, and back; zero stays zero. */
    static inline float maskQuantise (float y, int32_t mask) noexcept
    {
        const auto scale = y > 0.0f ? static_cast<float> (maskFullScale) : -static_cast<float> (maskFullScale);
        const auto quantised = static_cast<float> (toInt (y * scale) & mask) / scale;
        return y == 0.0f ? 0.0f : quantised;
    }

    /** Raises v to the 16th power by four squarings. */
    static inline float power16 (float v) noexcept
    {
        v *= v;
        v *= v;
        v *= v;
        return v * v;
    }

private:
    static constexpr uint32_t signBit = 0x80000000u;

    static inline uint32_t _bitsOf (float v) noexcept
    {
        uint32_t bits;
        std::memcpy (&bits, &v, sizeof (bits));
        return bits;
    }

    static inline float _fromBits (uint32_t bits) noexcept
    {
        float v;
        std::memcpy (&v, &bits, sizeof (v));
        return v;
    }

    struct Reduced
    {
        float remainder;
        int32_t octant;
    };

    /** a ≥ 0 minus the nearest even multiple of π/4, and that multiple (its low three bits matter). */
    static inline Reduced _reduceQuarterPi (float a) noexcept
    {
        constexpr float fourOverPi = 1.27323954473516f;
        constexpr float part1 = 0.78515625f, part2 = 2.4187564849853515625e-4f, part3 = 3.77489497744594108e-8f;

        // a is a magnitude, so of toInt's limits only the upper one can apply (NaN takes it too);
        // one comparison keeps the compiler from splitting the reduction over three outcomes.
        const auto scaled = a * fourOverPi;
        auto j = static_cast<int32_t> (scaled < largestConvertible ? scaled : largestConvertible);
        j += j & 1;
        const auto y = static_cast<float> (j);
        return { ((a - y * part1) - y * part2) - y * part3, j };
    }

    /** π minus its float value, the low part of a two-part π. */
    static constexpr float piLow = -8.742278e-8f;

    /** An odd degree-9 fit of sin on [0, π/2] (Chebyshev-node interpolation), within 7e-9. */
    static inline float _quarterTurnSinePolynomial (float z) noexcept
    {
        const auto zz = z * z;
        return (((2.6051076353e-6f * zz - 1.9809017409e-4f) * zz + 8.3330501707e-3f) * zz - 1.6666657948e-1f) * zz * z + z;
    }

    static inline float _sinePolynomial (float z) noexcept
    {
        const auto zz = z * z;
        return ((-1.9515295891e-4f * zz + 8.3321608736e-3f) * zz - 1.6666654611e-1f) * zz * z + z;
    }

    static inline float _cosinePolynomial (float z) noexcept
    {
        const auto zz = z * z;
        return ((2.443315711809948e-5f * zz - 1.388731625493765e-3f) * zz + 4.166664568298827e-2f) * zz * zz - 0.5f * zz + 1.0f;
    }
};
