#pragma once

#include "dsp/ZRKShaperMath.h"

/** The six bit-depth laws: sample s and amount x (0 to 1) to one output sample. */
struct ZRKBitDepthLaws
{
    using M = ZRKShaperMath;

    static constexpr float driveSlope = 0.73205078f;

    /**
        Below this amount "Quant" and "Maxed" fade their quantisation in. The fade is defined by a
        comparison with the double 0.05; 0.05f lies just above it with no float between, so
        x < 0.05f decides every float amount the same way (and keeps the loops vectorisable).
    */
    static constexpr float stepFadeAmount = 0.05f;

    /** Below this amount "Crunch" and "Blade" fade their quantisation in (0.025f: as above). */
    static constexpr float crunchFadeAmount = 0.025f;

    /** The quantisation step 2^(6x - 8): 1/256 at amount 0, 1/4 at amount 1. */
    static inline float quantisationStep (float x) noexcept
    {
        return M::power2 ((0.75f * x - 1.0f) * 8.0f);
    }

    /** "Quant": rounding to the step, halves away from zero. */
    static inline float cleanRound (float s, float x) noexcept
    {
        const auto q = quantisationStep (x);
        auto y = q * M::roundHalfAway (s / q);

        if (x < stepFadeAmount)
            y = 20.0f * x * y + (1.0f - 20.0f * x) * s;

        return M::rational (M::saturateOver ((2.0f * x + 1.0f) * y, x + 1.0f));
    }

    /** What "Maxed" works out from the amount alone. */
    struct MaxedSteps
    {
        float step;         ///< the quantisation step
        bool fading;        ///< below stepFadeAmount, where the steps fade in
        float stepWeight;   ///< the stepped signal's share while fading
        float cleanWeight;  ///< the saturated signal's share while fading
        float gain;         ///< the drive before the arch, and its divisor
    };

    /** The amount's part of "Maxed". */
    static inline MaxedSteps maxedSteps (float x) noexcept
    {
        return { quantisationStep (x), x < stepFadeAmount, 20.0f * x, 1.0f - 20.0f * x, x + 1.0f };
    }

    /** "Maxed" on one sample with its amount's part worked out. */
    static inline float classicSmoothStepped (float s, MaxedSteps p) noexcept
    {
        const auto c = M::saturate (s);

        // Away from zero: the magnitude's ceiling takes the sign back, as floor (-w) = -ceil (w).
        const auto y = std::copysign (M::ceilOfNonNegative (std::abs (c) / p.step) * p.step, c);
        const auto faded = p.stepWeight * y + p.cleanWeight * c;
        return M::sineArchSaturatedOver (p.gain * (p.fading ? faded : y), p.gain);
    }

    /** "Maxed": the saturated signal rounded away from zero to the step. */
    static inline float classicSmooth (float s, float x) noexcept
    {
        return classicSmoothStepped (s, maxedSteps (x));
    }

    /** The k-th "Insig" mask (k = 0 … 3): ever more low bits cleared as k and the amount rise. */
    static inline int32_t insigMask (int k, float x) noexcept
    {
        constexpr float offsets[] { 512.0f, 1028.0f, 2048.0f, 4096.0f };
        constexpr float slopes[] { 63.0f, 127.0f, 255.0f, 511.0f };
        return M::toInt (static_cast<float> (M::maskFullScale) - (slopes[k] * (x + 1.0f) + offsets[k]));
    }

    /** "Insig": four 15-bit masks dropping ever more low bits, walked through by the amount. */
    static inline float insig (float s, float x) noexcept
    {
        const auto drive = driveSlope * x + 1.0f;
        const auto y = M::saturate (drive * s);
        float q[4];

        for (int k = 0; k < 4; ++k)
            q[k] = M::maskQuantise (y, insigMask (k, x));

        constexpr float third = 1.0f / 3.0f;
        constexpr float twoThirds = 2.0f / 3.0f;
        const auto w = 3.0f * x - 1.0f;
        const auto middle = (1.0f - w) * q[1] + w * q[2];
        const auto r = x < third ? M::mix (q[0], q[1], 3.0f * x) : middle;
        const auto lowHalf = M::mix (y, r, 4.0f * x);
        const auto highHalf = x < twoThirds ? middle : M::mix (q[2], 1.0625f * q[3], 3.0f * x - 2.0f);
        const auto z = x < 0.5f ? lowHalf : highHalf;
        return M::saturateOver (drive * z, x + 1.0f);
    }

    /** "Crunch": truncation to a level count that grows with the magnitude. */
    static inline float crunch (float s, float x) noexcept
    {
        const auto e = 0.45f * x + 0.375f;
        const auto c = M::saturate (s);
        const auto l1 = M::power16 (1.5f - 0.5f * (1.0f - std::abs (c)) * e);
        const auto q1 = M::truncate (c * l1) / l1;
        const auto l2 = M::power16 (1.5f - 0.5f * (1.0f - std::abs (q1)) * e);
        auto d = c == 0.0f ? 0.0f : M::truncate (c * l2) / l2;

        if (x < crunchFadeAmount)
            d = (1.0f - 40.0f * x) * c + 40.0f * x * d;

        return M::rational ((2.125f * x + 1.0f) * d) / (x + 1.0f);
    }

    /** "Blade": the IEEE remainder against a whole number of steps, faded out towards full scale. */
    static inline float blade (float s, float x) noexcept
    {
        const auto c = M::saturate (s);
        const auto l = M::power16 ((0.3f * x + 0.5f - 1.0f) * 8.0f * 0.0625f + 1.0f);
        const auto n = c > 0.0f ? M::ceilOf (c / l) : M::floorOf (c / l);
        const auto d = l * n;

        // IEEE remainder (c, d): c/d lies in [0, 1.5), so the rounded quotient is 1 above one half
        // (ties go to the even 0), and c - d is exact there.
        const auto remainder = std::abs (c) > 0.5f * std::abs (d) ? c - d : c;
        const auto e = remainder + c;
        auto y = c == 0.0f ? 0.0f : c * std::abs (c) + (1.0f - std::abs (c)) * e;

        if (x < crunchFadeAmount)
            y = 40.0f * x * y + (1.0f - 40.0f * x) * c;

        return M::rational ((2.0f * x + 1.0f) * y) / (x + 1.0f);
    }

    /** "Shred": a mask that follows the level, clipped against the clean signal. */
    static inline float foldShred (float s, float x) noexcept
    {
        constexpr float maskHigh = 30754.0f;
        constexpr float maskLow = 30498.0f;

        const auto g = x + 1.0f;
        const auto y = M::saturate (s);
        const auto mask = M::toInt ((maskHigh - maskLow) * std::abs (y) + maskLow);
        const auto u = M::maskQuantise (y, mask) * g * g;
        const auto r = (1.0f - 0.666f * x) * y + 0.666f * x * M::sineArch (u);
        const auto bound = std::abs (r);
        const auto v = std::min (std::max (g * y, -bound), bound);
        return M::saturateOver (g * v, g);
    }
};
