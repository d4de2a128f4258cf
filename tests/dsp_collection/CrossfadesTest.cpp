/*
 * Checks blending of two arrays, linear rescaling of a range, and interpolated reading from a
 * periodic table. The blends and the rescaling overwrite their first argument, so tests work on
 * copies where the source is still needed. Table reading advances a position by a fixed increment
 * and returns the position after the last sample, wrapped to the table length; a refused call
 * returns the start position and leaves the output alone. Expected values are worked out by hand
 * or recomputed in double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "dsp_collection/arrays/Crossfades.h"
#include "dsp_collection/arrays/InterpolatedTable.h"

namespace
{
    using namespace DspCollection;

    TEST (CrossfadesTest, BlendsFollowTheirGainCurves)
    {
        // Nine points make the ramp i / 8, which is exact in float and includes both ends.
        const int n = 9;
        std::vector<float> v (static_cast<size_t> (n)), w (static_cast<size_t> (n));

        for (int i = 0; i < n; ++i)
        {
            // The arrays move apart with opposite signs, so an exchanged or shifted weight shows
            // up. At i = 4 they hold 5 and -8: the linear blend gives -1.5, the equal-power blend
            // -3 * 0.7071 = -2.1213.
            v[size_t (i)] = float (1 + i);
            w[size_t (i)] = float (-2 * i);
        }

        auto linear = v, power = v, mixed = v;
        crossfadeLinear (linear.data(), w.data(), n);
        crossfadeEqualPower (power.data(), w.data(), n);
        std::vector<float> weights (static_cast<size_t> (n));

        // These weights equal the ramp of the linear crossfade, so both results can be held to the
        // same formula.
        for (int i = 0; i < n; ++i)
            weights[size_t (i)] = float (i) / 8;

        mixByWeights (mixed.data(), w.data(), weights.data(), n);

        for (int i = 0; i < n; ++i)
        {
            const double t = double (i) / (n - 1);
            const double angle = t * M_PI / 2;
            EXPECT_NEAR (linear[size_t (i)], v[size_t (i)] + (w[size_t (i)] - v[size_t (i)]) * t, 1e-5);
            EXPECT_NEAR (mixed[size_t (i)], v[size_t (i)] + (w[size_t (i)] - v[size_t (i)]) * t, 1e-5);
            EXPECT_NEAR (power[size_t (i)], std::cos (angle) * v[size_t (i)] + std::sin (angle) * w[size_t (i)], 1e-5);
        }

        // With one element i / (n - 1) would be 0 / 0; the midpoint of the fade is expected
        // instead. The linear blend of 1 and 3 gives 2, and the equal-power call then starts from
        // that 2: (2 + 3) * 0.7071.
        std::vector<float> single { 1 };
        const std::vector<float> other { 3 };
        crossfadeLinear (single.data(), other.data(), 1);
        EXPECT_EQ (single[0], 2.0f);
        crossfadeEqualPower (single.data(), other.data(), 1);
        EXPECT_EQ (single[0], 5.0f * 0.70710677f);

        std::vector<float> ends { 4, 5 };
        const std::vector<float> targets { 7, 8 };
        crossfadeEqualPower (ends.data(), targets.data(), 2);
        EXPECT_EQ (ends[0], 4.0f);
        // The last gains are cos and sin of a quarter turn, which float need not hit exactly,
        // hence the comparison within a few units in the last place.
        EXPECT_FLOAT_EQ (ends[1], 8.0f);
    }

    TEST (CrossfadesTest, RescaleRangeMapsTheSourcePointsOntoTheTargets)
    {
        std::vector<float> v { 10, 0, 5 };
        // The targets come first and the source points after them: 10 goes to 1 and 0 to -1, so
        // the map is x / 5 - 1 and 5 lands on 0. The returned -1 equals the constant term of that
        // map.
        EXPECT_EQ (rescaleRange (v.data(), 3, 1, -1, 10, 0), -1.0f);
        EXPECT_EQ (v, (std::vector<float> { 1, -1, 0 }));

        std::vector<float> flat { -3, 0, 1e30f };
        // Both source points are 5, so a slope would divide by zero. Every value becomes the
        // midpoint of the targets, (2 + 4) / 2 = 3, whatever its size.
        EXPECT_EQ (rescaleRange (flat.data(), 3, 2, 4, 5, 5), 3.0f);
        EXPECT_EQ (flat, (std::vector<float> { 3, 3, 3 }));
    }

    TEST (CrossfadesTest, TableReadingInterpolatesAndWraps)
    {
        // Two bits mean 4 entries, and a fifth repeats the first so that the last interval can
        // interpolate without wrapping the index. Position 3.5 blends 3 with that 0 and gives 1.5.
        const std::vector<float> table { 0, 1, 2, 3, 0 };
        std::vector<float> out (10);
        const float end = readTableInterpolated (out.data(), 10, table.data(), 2, 0.0f, 0.5f);
        EXPECT_EQ (out, (std::vector<float> { 0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 1.5f, 0, 0.5f }));
        EXPECT_EQ (end, 1.0f);   // 10 half steps: 5 entries, wrapped modulo 4

        // Random tables, read at positions on the phase grid, against linear
        // interpolation computed in double.
        std::mt19937 generator (11);
        std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);

        // Below 9 bits the fraction field is cut to the 23 mantissa bits, from 9 on it is widened.
        for (const int bits : { 1, 5, 8, 9, 10, 14 })
        {
            SCOPED_TRACE (bits);
            const int size = 1 << bits;
            const int tableBits = bits;
            std::vector<float> values (static_cast<size_t> (size + 1));

            for (auto& v : values)
                v = uniform (generator);

            // The extra entry must equal the first one, or reads in the last interval would
            // disagree with the wrapped table.
            values[size_t (size)] = values[0];
            // size / 7 is an integer division, so start and increment are multiples of 1 / 16 and
            // convert to float exactly. For 5 bits they are 12 and 4.8125, large enough to wrap
            // the table several times in 64 reads.
            const double start = 0.375 * size, increment = 0.8125 + size / 7;
            std::vector<float> read (64);
            readTableInterpolated (read.data(), 64, values.data(), tableBits, float (start), float (increment));

            for (int i = 0; i < 64; ++i)
            {
                const double position = std::fmod (start + i * increment, size);
                const int index = int (position);
                const double fraction = position - index;
                const double expected = values[size_t (index)] + (double (values[size_t (index + 1)]) - values[size_t (index)]) * fraction;
                EXPECT_NEAR (read[size_t (i)], expected, 1e-5) << i;
            }
        }

        std::vector<float> still (3);
        // A zero increment repeats one position: 1.25 lies a quarter of the way from 1 to 2, and
        // the returned position is the start itself.
        EXPECT_EQ (readTableInterpolated (still.data(), 3, table.data(), 2, 1.25f, 0.0f), 1.25f);
        EXPECT_EQ (still, std::vector<float> (3, 1.25f));

        // Bit counts outside 1 ... 30 would shift by 32 or more: nothing is read or written.
        std::vector<float> untouched (2, 7.0f);

        for (const int bits : { 0, -1, 31, 32 })
            EXPECT_EQ (readTableInterpolated (untouched.data(), 2, table.data(), bits, 0.5f, 0.25f), 0.5f);

        EXPECT_EQ (untouched, std::vector<float> (2, 7.0f));
    }

    TEST (CrossfadesTest, TablePositionsOfAnySizeWrapAndPositionsWithoutAPhaseAreRefused)
    {
        const std::vector<float> table { 0, 1, 2, 3, 0 };

        // Positions of any size wrap modulo the table's 4 entries: 2^20 + 1.25 reads at 1.25,
        // -2^20 - 0.75 at 3.25, and 2^40 + 2^39, whose phase lies beyond 64 bits, at 0.
        struct WrapCase { float start; float expected; };

        // The second case expects 2.25 although its position is 3.25: three quarters of entry 3
        // plus a quarter of the closing 0.
        for (const WrapCase c : { WrapCase { 1048577.25f, 1.25f }, WrapCase { -1048576.75f, 2.25f },
                                  WrapCase { 1649267441664.0f, 0.0f } })
        {
            SCOPED_TRACE (c.start);
            std::vector<float> out (3, 7.0f);
            readTableInterpolated (out.data(), 3, table.data(), 2, c.start, 0.0f);
            EXPECT_EQ (out, std::vector<float> (3, c.expected));
        }

        // An increment of 2^22 + 0.5 entries steps half an entry modulo 4.
        std::vector<float> stepped (3);
        // 2^22 is a multiple of 4, so only the half entry remains after wrapping. The increment
        // must keep its fraction although its whole part is large.
        readTableInterpolated (stepped.data(), 3, table.data(), 2, 0.0f, 4194304.5f);
        EXPECT_EQ (stepped, (std::vector<float> { 0, 0.5f, 1 }));

        // Not a number, infinities, and a position whose phase overflows the float range
        // (3e38 entries of 4 steps each): no phase to read from, nothing written.
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        constexpr float infinity = std::numeric_limits<float>::infinity();
        struct RefusedCase { int bits; float start; float increment; };

        // The 30-bit cases name a table far longer than the five values supplied, so refusal has
        // to come before the first read.
        for (const RefusedCase c : { RefusedCase { 2, nan, 0.5f }, RefusedCase { 2, 0.5f, nan }, RefusedCase { 2, infinity, 0.5f },
                                     RefusedCase { 2, 0.5f, -infinity }, RefusedCase { 30, 3e38f, 0.5f }, RefusedCase { 30, 0.5f, -3e38f } })
        {
            SCOPED_TRACE (testing::Message() << c.bits << " " << c.start << " " << c.increment);
            std::vector<float> out (4, 7.0f);
            const float end = readTableInterpolated (out.data(), 4, table.data(), c.bits, c.start, c.increment);
            // The start comes back unchanged. A NaN start does not compare equal to itself and
            // needs the second condition.
            EXPECT_TRUE (end == c.start || (std::isnan (end) && std::isnan (c.start)));
            EXPECT_EQ (out, std::vector<float> (4, 7.0f));
        }
    }
}
