#include "engine/distortion/ZRKRandomStream.h"

#include <algorithm>

#include "dsp/ZRKVectorClones.h"

namespace
{
    /** Generator steps in flight at once: four keep the multiplier busy without spilling registers. */
    constexpr int lanes = 4;

    /** Draws converted per pass, through a buffer on the stack (a noise chunk's worth). */
    constexpr int batch = 64;

    /** a^k and c·(a^(k-1) + … + a + 1): k generator steps folded into one (modulo 2^64; the mask makes it 2^48). */
    struct Jump
    {
        juce::uint64 multiplier, increment;
    };

    constexpr Jump jumpOf (juce::uint64 a, juce::uint64 c, int steps) noexcept
    {
        Jump jump { 1, 0 };

        for (int i = 0; i < steps; ++i)
            jump = { jump.multiplier * a, jump.increment * a + c };

        return jump;
    }

    /**
        bits / 2^32 as juce::Random::nextFloat rounds it: the two 16-bit halves convert exactly
        and their sum rounds once, as the direct conversion of the 32 bits does, but as signed
        conversions the loop vectorises.
    */
    ZRK_VECTOR_CLONES
    void bitsToDraws (const juce::uint32* bits, float* draws, int n) noexcept
    {
        constexpr float halfScale = 65536.0f;
        constexpr float scale = 1.0f / 4294967296.0f; // 2^-32, exact
        constexpr float largestDraw = 1.0f - std::numeric_limits<float>::epsilon();

        for (int i = 0; i < n; ++i)
        {
            const auto high = static_cast<float> (static_cast<int> (bits[i] >> 16));
            const auto low = static_cast<float> (static_cast<int> (bits[i] & 0xffffu));
            const auto result = (high * halfScale + low) * scale;
            draws[i] = result == 1.0f ? largestDraw : result;
        }
    }
}

void ZRKRandomStream::fill (float* destination, int count) noexcept
{
    constexpr auto jump = jumpOf (multiplier, increment, lanes);
    juce::uint32 bits[batch];

    for (int start = 0; start < count; start += batch)
    {
        const auto n = std::min (batch, count - start);
        const auto whole = n - n % lanes;
        int i = 0;

        if (whole > 0)
        {
            juce::uint64 s[lanes];
            s[0] = _step (seed);

            for (int lane = 1; lane < lanes; ++lane)
                s[lane] = _step (s[lane - 1]);

            for (;;)
            {
                for (int lane = 0; lane < lanes; ++lane)
                    bits[i + lane] = _bitsOf (s[lane]);

                i += lanes;

                if (i == whole)
                    break;

                for (auto& lane : s)
                    lane = (lane * jump.multiplier + jump.increment) & mask;
            }

            seed = s[lanes - 1];
        }

        for (; i < n; ++i)
        {
            seed = _step (seed);
            bits[i] = _bitsOf (seed);
        }

        bitsToDraws (bits, destination + start, n);
    }
}
