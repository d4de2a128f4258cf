#pragma once

#include <cmath>
#include <cstdint>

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

    /** P: the [7/6] Padé approximant of sine. */
    static inline float padeSine (float v) noexcept
    {
        const auto v2 = v * v;
        const auto numerator = (((479249.0f * v2 - 52785432.0f) * v2 + 1640635904.0f) * v2 - 11511340032.0f) * -v;
        const auto denominator = ((18361.0f * v2 + 3177720.0f) * v2 + 277920704.0f) * v2 + 11511340032.0f;
        return numerator / denominator;
    }

    /** F for a ≥ 0: the Padé sine up to a quarter turn, sin² beyond, so values fold back below 1. */
    static inline float fold (float a) noexcept
    {
        if (a < halfPi)
            return padeSine (a);

        return (std::cos (2.0f * a) - 1.0f) * -0.5f;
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
        constexpr float largest = 2147483520.0f; // the largest float below 2^31
        return static_cast<int32_t> (limit (v, -largest, largest));
    }

    /** trunc(v): every float of magnitude 2^23 or more is already whole. */
    static inline float truncate (float v) noexcept
    {
        constexpr float wholeFrom = 8388608.0f; // 2^23
        const auto whole = static_cast<float> (toInt (v));
        return std::abs (v) < wholeFrom ? whole : v;
    }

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
};
