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
        return Harmonic::apply (Harmonic::part<exact> (s), Harmonic::amount (x));
    }

    /**
        "Harmonic" in a part of the sample alone and a part of the amount alone, for
        ZRKSplitReductionFunction: harmonicFold (s, x) is apply (part (s), amount (x)). The
        amount's third picks which two neighbouring terms the law blends.
    */
    struct Harmonic
    {
        /** sin s and the signed, weighted squared third, fifth and seventh harmonics: the terms 0 … 3. */
        struct Part
        {
            float sine, third, fifth, seventh;

            /** Term k, one of the four in order. */
            template <int k>
            ZRK_ALWAYS_INLINE float term() const noexcept
            {
                static_assert (k >= 0 && k <= 3, "four terms");
                if constexpr (k == 0) return sine;
                else if constexpr (k == 1) return third;
                else if constexpr (k == 2) return fifth;
                else return seventh;
            }
        };

        /** The amount's third (low, middle or high), the blend weight within it and the output scale. */
        struct Amount
        {
            bool lowThird, middleThird;
            float weight, scale;
        };

        /** The forms of a settled amount: one per third, for a weight strictly inside it. */
        static constexpr int numForms = 3;

        /** The part of sample s, its sines from ZRKShaperMath or (exact) from the library. */
        template <bool exact>
        ZRK_ALWAYS_INLINE static inline Part part (float s) noexcept
        {
            // T3, T5 and T7 of sin s are -sin 3s, sin 5s and -sin 7s, so the squared harmonics are
            // squared sines of multiples of s, free of the polynomials' magnified rounding.
            const auto harmonics = _oddHarmonics<exact> (s);
            const auto sign = M::signOf (s);
            constexpr float lowHarmonicWeight = 0.75f * 0.75f; // the third and fifth enter at 3/4, squared
            return { harmonics.sine, sign * (lowHarmonicWeight * harmonics.third),
                     sign * (lowHarmonicWeight * harmonics.fifth), sign * harmonics.seventh };
        }

        /** The part of amount x. */
        ZRK_ALWAYS_INLINE static inline Amount amount (float x) noexcept
        {
            constexpr float third = 1.0f / 3.0f;
            constexpr float twoThirds = 2.0f / 3.0f;
            const auto lowThird = x < third;
            const auto middleThird = x < twoThirds;
            return { lowThird, middleThird,
                     lowThird ? 3.0f * x : (middleThird ? 3.0f * x - 1.0f : 3.0f * x - 2.0f),
                     1.0f - 0.5f * x };
        }

        /** The amount's form, or -1 for a weight at an end of its third (or not a number). */
        static inline int formOf (const Amount& a) noexcept
        {
            const auto third = a.lowThird ? 0 : (a.middleThird ? 1 : 2);
            return a.weight > 0.0f && a.weight < 1.0f ? third : -1;
        }

        /** The law for any amount. */
        ZRK_ALWAYS_INLINE static inline float apply (const Part& p, const Amount& a) noexcept
        {
            const auto from = a.lowThird ? p.sine : (a.middleThird ? p.third : p.fifth);
            const auto to = a.lowThird ? p.third : (a.middleThird ? p.fifth : p.seventh);
            return _overSine (p.sine, M::mix (from, to, a.weight) * a.scale);
        }

        /** The law for an amount of the given form. */
        template <int form>
        ZRK_ALWAYS_INLINE static inline float applyInForm (const Part& p, const Amount& a) noexcept
        {
            // M::mix's blend, which is what M::mix gives for a weight strictly between 0 and 1.
            const auto blend = (1.0f - a.weight) * p.template term<form>() + a.weight * p.template term<form + 1>();
            return _overSine (p.sine, blend * a.scale);
        }

    private:
        /** The scaled blend r laid over the sine z by the sine's magnitude. */
        ZRK_ALWAYS_INLINE static inline float _overSine (float z, float r) noexcept
        {
            return M::saturate (M::mix (z, r, std::abs (2.0f * z)));
        }
    };

    /** sin s and sin²(n s) for n = 3, 5, 7, in float or (exact) from the library in double precision. */
    template <bool exact>
    ZRK_ALWAYS_INLINE static inline M::OddHarmonics _oddHarmonics (float s) noexcept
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
