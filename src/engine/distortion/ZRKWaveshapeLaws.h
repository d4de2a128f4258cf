#pragma once

#include "dsp/ZRKShaperMath.h"

/**
    The six waveshape laws: sample s and amount x (0 to 1) to one output sample. Each divides by
    g = x + 1 at the end, so more amount drives harder without getting louder.
*/
struct ZRKWaveshapeLaws
{
    using M = ZRKShaperMath;

    static constexpr float sqrt2 = 1.4142135f;

    /** (√3 - 1): the drive of the rational curve's steepest useful gain. */
    static constexpr float driveSlope = 0.73205078f;

    /** "Soft": rational saturation into the Padé sine. */
    static inline float softClip (float s, float x) noexcept
    {
        const auto y = M::saturateOver ((2.1f * x + 1.0f) * s, x + 1.0f);
        return M::padeSine (y);
    }

    /** "Pulse": a saturated sine arch with a ninth-harmonic ripple. */
    static inline float pulseClip (float s, float x) noexcept
    {
        const auto c = std::abs (M::sineArchSaturated (s));
        const auto y = c + 0.5f * x * c * M::cheb9 (c);
        return M::saturateOver ((2.5f * x + 1.0f) * M::signOf (s) * y, x + 1.0f);
    }

    /** "Bounce": a sine wobble on the magnitude, shaped again and given back the input's sign. */
    static inline float bounceClip (float s, float x) noexcept
    {
        const auto v = M::saturatePositive (std::abs (s));
        const auto spread = sqrt2 * x;
        const auto w = M::sineWithinTurn (v * M::pi * (spread * spread)); // v ≤ 1, spread² ≤ 2
        const auto gain = (sqrt2 - 1.0f) * x + 1.0f;
        const auto y = M::saturateOver ((w + 1.0f) * v * (gain * gain), x + 1.0f);
        return M::signOf (s) * y;
    }

    /** "Vertex": a sixth-order Chebyshev edge that grows towards the peaks. */
    static inline float vertexCheb (float s, float x) noexcept
    {
        const auto drive = driveSlope * x + 1.0f;
        const auto y = M::saturate (drive * drive * s);
        const auto c = std::abs (y);
        const auto h = std::abs (M::cheb6 (y)) * y * x;
        const auto z = y - ((1.0f - c) * h - c * h);
        return M::saturateOver (z, x + 1.0f);
    }

    /** "Growl": fourth- and sixth-order Chebyshev terms added on the magnitude. */
    static inline float growlCheb (float s, float x) noexcept
    {
        const auto c = M::saturate (std::abs (s));
        const auto drive = 0.75f * x + 1.0f;
        const auto k = drive * drive;
        const auto a = std::abs (1.5f * k * c * M::cheb4 (c));
        const auto u = 0.5f * k * c * M::cheb6 (c);
        const auto bq = M::rational (std::abs (u));
        const auto low = M::mix (c, c + bq, 2.0f * x);
        const auto high = M::mix (c + bq, c + a, 2.0f * x - 1.0f);
        const auto z = x < 0.5f ? low : high;
        return M::signOf (s) * M::saturateOver (z, x + 1.0f);
    }

    /** "Resin": a squared fifth-order term, then a ninth-order one. */
    static inline float resinCheb (float s, float x) noexcept
    {
        const auto y = M::saturate (s);
        const auto t5 = 0.625f * M::cheb5 (y);
        const auto e = M::signOf (s) * (t5 * t5);
        const auto low = M::mix (y, e, 2.0f * x);
        const auto high = M::mix (e, y + M::cheb9 (y) / 9.0f, 2.0f * x - 1.0f);
        const auto z = x < 0.5f ? low : high;
        return M::saturateOver ((1.5f * x + 1.0f) * z, x + 1.0f);
    }
};
