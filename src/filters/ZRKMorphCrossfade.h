#pragma once

#include <algorithm>
#include <cmath>

/**
    The crossfade families of the morph filter: weights over named signals O0, O1, ... that
    depend only on the smoothed morph g. T is a stereo sample in processing and a complex
    response for the display. A term whose weight is 0 is never formed, so a signal that is
    faded out cannot reach the result (not even as a NaN).
*/
namespace ZRKMorphCrossfade
{
    /** w0 O0 + w1 O1, leaving out a term of weight 0 and the factor of a weight of 1. */
    template <typename T>
    T weigh (float w0, const T& o0, float w1, const T& o1) noexcept
    {
        if (w1 == 0.0f)
            return w0 == 1.0f ? o0 : w0 * o0;

        if (w0 == 0.0f)
            return w1 == 1.0f ? o1 : w1 * o1;

        return w0 * o0 + w1 * o1;
    }

    /** o0 + w1 O1 + w2 O2 for the families in which O0 is always present. */
    template <typename T>
    T addWeighted (const T& o0, float w1, const T& o1, float w2, const T& o2) noexcept
    {
        if (w1 == 0.0f && w2 == 0.0f)
            return o0;

        if (w1 == 0.0f)
            return o0 + (w2 == 1.0f ? o2 : w2 * o2);

        if (w2 == 0.0f)
            return o0 + (w1 == 1.0f ? o1 : w1 * o1);

        return o0 + w1 * o1 + w2 * o2;
    }

    inline float clampMorph (float g) noexcept { return std::clamp (g, 0.0f, 1.0f); }

    /** The thirds position u = 3g of a clamped morph. */
    inline float thirds (float g) noexcept { return 3.0f * clampMorph (g); }

    /** Quadratic weights within the first two thirds, linear in the last. */
    template <typename T>
    T smoothThirds (float g, const T& o0, const T& o1, const T& o2, const T& o3) noexcept
    {
        const auto u = thirds (g);

        if (u <= 0.0f) return o0;
        if (u < 1.0f)  return weigh (1.0f - u * u, o0, u * (2.0f - u), o1);

        if (u < 2.0f)
        {
            const auto v = u - 1.0f;
            return weigh (1.0f - v * v, o1, v * (2.0f - v), o2);
        }

        if (u < 3.0f)
            return weigh (1.0f - (u - 2.0f), o2, u - 2.0f, o3);

        return o3;
    }

    /** Quadratic weights in all three thirds. */
    template <typename T>
    T smoothThirdsThroughout (float g, const T& o0, const T& o1, const T& o2, const T& o3) noexcept
    {
        const auto u = thirds (g);

        if (u < 2.0f)
            return smoothThirds (g, o0, o1, o2, o3);

        const auto w = u - 2.0f;
        return weigh (1.0f - w * w, o2, w * (2.0f - w), o3);
    }

    /** Straight lines from O0 to O1 to O2 to O3. */
    template <typename T>
    T linearThirds (float g, const T& o0, const T& o1, const T& o2, const T& o3) noexcept
    {
        const auto u = thirds (g);

        if (u <= 1.0f) return weigh (1.0f - u, o0, u, o1);
        if (u <= 2.0f) return weigh (1.0f - (u - 1.0f), o1, u - 1.0f, o2);
        return weigh (1.0f - (u - 2.0f), o2, u - 2.0f, o3);
    }

    /** Linear thirds that return to O0 at g = 1. */
    template <typename T>
    T linearThirdsReturning (float g, const T& o0, const T& o1, const T& o2) noexcept
    {
        return linearThirds (g, o0, o1, o2, o0);
    }

    /** O0 always present, the others added in thirds; the last third fades O0 and O2 into O3. */
    template <typename T>
    T addedThirds (float g, const T& o0, const T& o1, const T& o2, const T& o3) noexcept
    {
        const auto u = thirds (g);

        if (u <= 1.0f) return addWeighted (o0, u, o1, 0.0f, o2);
        if (u <= 2.0f) return addWeighted (o0, 2.0f - u, o1, u - 1.0f, o2);

        if (u == 3.0f)
            return o3;

        return weigh (3.0f - u, o0 + o2, u - 2.0f, o3);
    }

    /** O0 always present, linear thirds over O1, O2, O3 added to it. */
    template <typename T>
    T basePlusThirds (float g, const T& o0, const T& o1, const T& o2, const T& o3) noexcept
    {
        const auto u = thirds (g);

        if (u <= 1.0f) return addWeighted (o0, u, o1, 0.0f, o2);
        if (u <= 2.0f) return addWeighted (o0, 2.0f - u, o1, u - 1.0f, o2);
        return addWeighted (o0, 3.0f - u, o2, u - 2.0f, o3);
    }

    /** From O0 to O1 over the first half, O1 alone from g = 0.5. */
    template <typename T>
    T halves (float g, const T& o0, const T& o1) noexcept
    {
        const auto clamped = clampMorph (g);

        if (clamped >= 0.5f)
            return o1;

        return weigh (1.0f - 2.0f * clamped, o0, 2.0f * clamped, o1);
    }

    /** O1 at g = 0 and 1, O0 at g = 0.5. */
    template <typename T>
    T triangle (float g, const T& o0, const T& o1) noexcept
    {
        const auto clamped = clampMorph (g);
        const auto weightA = clamped < 0.5f ? 2.0f * clamped : 2.0f - 2.0f * clamped;
        return weigh (weightA, o0, 1.0f - weightA, o1);
    }

    /** 2g reduced into (0, 1] when above 1: the sweep position of the fast triangle (period 0.5 in g). */
    inline float fastTrianglePosition (float g) noexcept
    {
        auto x = 2.0f * g;

        // One subtraction instead of a loop: a huge morph must not hang the audio thread.
        if (x > 1.0f)
            x -= std::ceil (x - 1.0f);

        return x;
    }

    /** The triangle at twice the rate, unclamped below: O1 at g <= 0, 0.5 and 1, O0 at 0.25 and 0.75. */
    template <typename T>
    T fastTriangle (float g, const T& o0, const T& o1) noexcept
    {
        const auto x = fastTrianglePosition (g);
        const auto weightA = std::clamp (x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x, 0.0f, 1.0f);
        return weigh (weightA, o0, 1.0f - weightA, o1);
    }
}
