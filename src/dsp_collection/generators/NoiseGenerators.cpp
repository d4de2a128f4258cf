/*
 * Draws pseudo-random integers and shapes them into blocks of noise. Uniform and Gaussian fills
 * take their own generator's lock, work on a local copy of its state and store it back before the
 * lock is released. Exponential and Cauchy fills first call the uniform fill, then transform the
 * caller's buffer in place with no lock held.
 */
#include "dsp_collection/generators/NoiseGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "dsp_collection/generators/FastLog.h"

namespace DspCollection
{
    namespace
    {
        // Odd, so a state that starts odd stays odd and can never get stuck at 0.
        constexpr std::uint32_t multiplier = 663608941u;
        constexpr int drawShift = 9;
        /** The bits of 2.0f: a draw as its mantissa gives a value in [2, 4). */
        constexpr std::uint32_t bitsOfTwo = 0x40000000u;
        // 255 draws of at most 2^23 - 1 sum to 2139094785, which fits a signed 32-bit integer.
        constexpr int mostDraws = 255;
        /** 2^22, the mean of a draw; and its inverse. */
        constexpr std::int32_t drawMean = 1 << 22;
        constexpr float drawUnit = 2.384185791015625e-07f;

        /** tan (pi x / 2) ~ x (a x^2 - b)/(x^2 - d) on [-1/2, 1/2]. */
        constexpr float tanA = 0.26903224f;
        constexpr float tanB = 1.5839151f;
        constexpr float tanD = 1.0083305f;
        /** 1 + 2^-23: the reflection point, just beyond 1 so that -1 stays finite. */
        constexpr float justAboveOne = 1.0000001f;

        /** One generator state behind its lock; built on first use, destroyed at exit. */
        struct LockedState
        {
            std::mutex lock;
            std::uint32_t state = 1;
        };

        LockedState& _uniformState()
        {
            static LockedState state;
            return state;
        }

        LockedState& _gaussianState()
        {
            static LockedState state;
            return state;
        }

        std::uint32_t _draw (std::uint32_t& state) noexcept
        {
            // The shift drops the low bits, which have short periods in a generator modulo a power
            // of two.
            state *= multiplier;
            return state >> drawShift;
        }

        float _cauchyValue (float x) noexcept
        {
            if (std::fabs (x) <= 0.5f)
            {
                const float x2 = x * x;
                return x * (tanA * x2 - tanB) / (x2 - tanD);
            }

            // Uses tan (pi x/2) = 1/tan (pi (1 - x)/2), keeping the sign of x. At x = -1 reflected
            // is about -1.19e-7 and the result about -5.3 million.
            const float reflected = x > 0.0f ? justAboveOne - x : -justAboveOne - x;
            const float r2 = reflected * reflected;
            return (r2 - tanD) / ((tanA * r2 - tanB) * reflected);
        }
    }

    void fillUniformNoise (float* p, int n)
    {
        if (n <= 0)
            return;

        auto& generator = _uniformState();
        const std::lock_guard<std::mutex> hold (generator.lock);
        std::uint32_t state = generator.state;

        for (int i = 0; i < n; ++i)
        {
            // A draw fits the 23 mantissa bits, so the exponent of 2.0f survives: draw 0 becomes 2
            // and then -1, draw 2^22 becomes 3 and then 0.
            const std::uint32_t bits = bitsOfTwo | _draw (state);
            float value;
            std::memcpy (&value, &bits, sizeof value);
            p[i] = value - 3.0f;
        }

        generator.state = state;
    }

    void fillGaussianNoise (float* p, int n, int draws)
    {
        if (n <= 0 || draws <= 0)
            return;

        const int count = std::min (draws, mostDraws);
        // One draw scaled to [-1, 1) has variance 1/3 and count of them count/3, hence sqrt
        // (3/count): 0.5 for 12 draws.
        const float scale = std::sqrt (3.0f / static_cast<float> (count)) * drawUnit;

        auto& generator = _gaussianState();
        const std::lock_guard<std::mutex> hold (generator.lock);
        std::uint32_t state = generator.state;

        for (int i = 0; i < n; ++i)
        {
            std::int32_t sum = 0;

            for (int d = 0; d < count; ++d)
                sum += static_cast<std::int32_t> (_draw (state));

            p[i] = static_cast<float> (sum - count * drawMean) * scale;
        }

        generator.state = state;
    }

    void fillExponentialNoise (float* p, int n)
    {
        fillUniformNoise (p, n);

        for (int i = 0; i < n; ++i)
            p[i] = p[i] * 0.5f + 0.5f;

        vectorFastLog (p, n);

        for (int i = 0; i < n; ++i)
            p[i] = -p[i];
    }

    void fillCauchyNoise (float* p, int n)
    {
        fillUniformNoise (p, n);

        for (int i = 0; i < n; ++i)
            p[i] = _cauchyValue (p[i]);
    }
}
