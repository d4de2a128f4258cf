#pragma once

#include <initializer_list>

#include "dsp/ZRKShaperMath.h"
#include "dsp/ZRKVectorClones.h"

/**
    The six wavefold laws: sample s and amount x (0 to 1) to one output sample. The templated ones
    take their sines from ZRKShaperMath (exact = false) or, correctly rounded, from the library
    (exact = true); the block loops use the first and fall back to the second for huge input.
*/
struct ZRKWavefoldLaws
{
    using M = ZRKShaperMath;

    /** 8π: the sine rate of "Plexus" at full amount. */
    static constexpr float eightPi = 25.132742f;

    /** "Sine": the sine-squared fold blended in as the amount rises. */
    template <bool exact>
    static inline float sineFold (float s, float x) noexcept
    {
        const auto a = std::abs (s);
        const auto m = 0.125f * a * x + (1.0f - x);
        const auto v = (3.0f * x + 1.0f) * a;
        const auto f = M::fold<exact> (v);
        const auto w = M::saturatePositive (v);
        return M::signOf (s) * M::saturateOver (M::mix (f, w, m), x + 1.0f);
    }

    /** "Edge": triangle folding of the magnitude at 1, 2, 4 and 8. */
    static inline float edgeFold (float s, float x) noexcept
    {
        auto a = std::abs ((2.0f * x + 1.0f) * s);

        for (const auto level : { 1.0f, 2.0f, 4.0f, 8.0f })
        {
            const auto folded = std::abs (2.0f * level - a);
            a = a > level ? folded : a;
        }

        const auto w = M::saturatePositive (a);
        return M::saturateOver (M::signOf (s) * M::mix (w, a, x), x + 1.0f);
    }

    /** "Harmonic": the sine of the input walked through squared third, fifth and seventh harmonics. */
    template <bool exact>
    ZRK_ALWAYS_INLINE static inline float harmonicFold (float s, float x) noexcept
    {
        return harmonicFoldOfPart (harmonicPart<exact> (s), x);
    }

    /** What "Harmonic" takes from the sample alone: sin s and the signed, weighted squared harmonics. */
    struct HarmonicPart
    {
        float sine, third, fifth, seventh;
    };

    /** The amount-free part of "Harmonic". */
    template <bool exact>
    ZRK_ALWAYS_INLINE static inline HarmonicPart harmonicPart (float s) noexcept
    {
        // T3, T5 and T7 of sin s are -sin 3s, sin 5s and -sin 7s, so the squared harmonics are
        // squared sines of multiples of s, free of the polynomials' magnified rounding.
        const auto harmonics = _oddHarmonics<exact> (s);
        const auto sign = M::signOf (s);
        constexpr float lowHarmonicWeight = 0.75f * 0.75f; // the third and fifth enter at 3/4, squared
        return { harmonics.sine, sign * (lowHarmonicWeight * harmonics.third),
                 sign * (lowHarmonicWeight * harmonics.fifth), sign * harmonics.seventh };
    }

    /** "Harmonic" at amount x from its amount-free part. */
    ZRK_ALWAYS_INLINE static inline float harmonicFoldOfPart (const HarmonicPart& part, float x) noexcept
    {
        const auto z = part.sine;
        constexpr float third = 1.0f / 3.0f;
        constexpr float twoThirds = 2.0f / 3.0f;
        // The amount's third picks one pair of neighbours to blend: z and h3, h3 and h5, or h5 and h7.
        const auto lowThird = x < third;
        const auto middleThird = x < twoThirds;
        const auto from = lowThird ? z : (middleThird ? part.third : part.fifth);
        const auto to = lowThird ? part.third : (middleThird ? part.fifth : part.seventh);
        const auto weight = lowThird ? 3.0f * x : (middleThird ? 3.0f * x - 1.0f : 3.0f * x - 2.0f);
        auto r = M::mix (from, to, weight);
        r *= 1.0f - 0.5f * x;
        return M::saturate (M::mix (z, r, std::abs (2.0f * z)));
    }

    /** sin s and sin²(n s) for n = 3, 5, 7, in float or (exact) from the library in double precision. */
    template <bool exact>
    static inline M::OddHarmonics _oddHarmonics (float s) noexcept
    {
        if constexpr (exact)
        {
            const auto squaredSine = [s] (int n) { return static_cast<float> (std::pow (std::sin (n * static_cast<double> (s)), 2.0)); };
            return { M::correctlyRounded (std::sin, s), squaredSine (3), squaredSine (5), squaredSine (7) };
        }
        else
        {
            return M::oddHarmonics (s);
        }
    }

    /** "Rubber": a fold bent through the sine arch. */
    template <bool exact>
    static inline float rubberFold (float s, float x) noexcept
    {
        const auto f = M::fold<exact> (std::abs ((2.0f * x + 1.0f) * s));
        const auto stretch = (M::pi - 1.0f) * x + 1.0f;
        const auto k = stretch * stretch;
        const auto e = M::sineArch (f * k) / k;
        const auto r = (1.0f - f) * e + f * f;
        return M::signOf (s) * M::saturate (r / (x + 1.0f));
    }

    /** "Teeth": the magnitude minus its own sine, folded through the arch. */
    template <bool exact>
    static inline float teethFold (float s, float x) noexcept
    {
        const auto a = std::abs (s);
        const auto w = (M::pi - 1.0f) * x + 1.0f;
        auto y = a - (exact ? M::correctlyRounded (std::sin, w * a) : M::sine (w * a));
        y = y - M::sineArch (w * y);
        auto r = M::mix (a, y, x * a);
        r = M::signOf (r) != M::signOf (s) ? -r : r;
        return M::rational (M::saturateOver ((2.0f * x + 1.0f) * r, x + 1.0f));
    }

    /** "Plexus": a fast sine modulated by the squared signal. */
    static inline float plexusFold (float s, float x) noexcept
    {
        const auto g = x + 1.0f;
        const auto f = (eightPi - 1.0f) * x + 1.0f;
        const auto y = M::saturate (g * s);
        const auto e = M::saturate (y * y * M::sine (f * y)); // |f·y| ≤ 8π
        const auto r = (1.0f - 0.5f * x) * y + 0.5f * x * e;
        return M::saturateOver (g * r, g);
    }
};
