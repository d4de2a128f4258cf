#include "engine/distortion/ZRKRandomStream.h"

#include <algorithm>
#include <cstring>

#include "dsp/ZRKVectorClones.h"

namespace
{
    /** Draws made per pass, each straight from the seed the pass starts with (a noise chunk's worth). */
    constexpr int batch = 64;

    /**
        The generator's k steps folded into one for k = 1 … batch: a^k and c·(a^(k-1) + … + a + 1)
        (modulo 2^64; the mask makes it 2^48). With them no draw of a pass waits for the one before.
    */
    struct Jumps
    {
        juce::uint64 multipliers[batch], increments[batch];
    };

    constexpr Jumps jumpsOf (juce::uint64 a, juce::uint64 c) noexcept
    {
        Jumps jumps {};
        juce::uint64 multiplier = 1, increment = 0;

        for (int k = 0; k < batch; ++k)
        {
            multiplier *= a;
            increment = increment * a + c;
            jumps.multipliers[k] = multiplier;
            jumps.increments[k] = increment;
        }

        return jumps;
    }

    using Words = juce::uint64 __attribute__ ((vector_size (4 * sizeof (juce::uint64))));
    using Doubles = double __attribute__ ((vector_size (4 * sizeof (double))));
    using Floats = float __attribute__ ((vector_size (4 * sizeof (float))));
    using EightFloats = float __attribute__ ((vector_size (8 * sizeof (float))));

    /**
        Eight draws at a time: the states seed·a^k + c_k of the next eight steps, and the 32 state
        bits juce::Random hands out (bits 16 … 47) laid into a double's mantissa under the exponent
        of 16, which makes the double 16 + bits·2^-32 exactly; taking the 16 away leaves bits / 2^32,
        and the conversion to float rounds it once, as juce::Random::nextFloat's does. The eight are
        stored at once, so the pass that reads them finds them whole. Returns the number of draws
        made, a multiple of eight; the caller makes the rest.
    */
    ZRK_VECTOR_CLONES
    int drawEights (juce::uint64 seed, const Jumps& jumps, float* draws, int n) noexcept
    {
        constexpr juce::uint64 drawnBits = 0xffffffff0000ULL;
        constexpr juce::uint64 exponentOfSixteen = 0x4030000000000000ULL; // the bits of 16.0
        constexpr EightFloats largestDraws = EightFloats {} + (1.0f - std::numeric_limits<float>::epsilon());

        // Forced inline, so no vector crosses a call out of the AVX2 clone.
        const auto fourDraws = [&] (int k) ZRK_ALWAYS_INLINE
        {
            Words multipliers, increments;
            std::memcpy (&multipliers, jumps.multipliers + k, sizeof (multipliers));
            std::memcpy (&increments, jumps.increments + k, sizeof (increments));
            const Words mantissas = ((seed * multipliers + increments) & drawnBits) | exponentOfSixteen;

            Doubles scaled;
            std::memcpy (&scaled, &mantissas, sizeof (scaled));
            return __builtin_convertvector (scaled - 16.0, Floats);
        };

        int i = 0;

        for (; i + 8 <= n; i += 8)
        {
            const EightFloats result = __builtin_shufflevector (fourDraws (i), fourDraws (i + 4), 0, 1, 2, 3, 4, 5, 6, 7);
            const EightFloats chosen = result == 1.0f ? largestDraws : result;
            std::memcpy (draws + i, &chosen, sizeof (chosen));
        }

        return i;
    }
}

void ZRKRandomStream::fill (float* destination, int count) noexcept
{
    static constexpr auto jumps = jumpsOf (multiplier, increment);

    for (int start = 0; start < count; start += batch)
    {
        const auto n = std::min (batch, count - start);
        auto* draws = destination + start;

        for (int i = drawEights (seed, jumps, draws, n); i < n; ++i)
            draws[i] = _toFloat (_bitsOf ((seed * jumps.multipliers[i] + jumps.increments[i]) & mask));

        seed = (seed * jumps.multipliers[n - 1] + jumps.increments[n - 1]) & mask;
    }
}
