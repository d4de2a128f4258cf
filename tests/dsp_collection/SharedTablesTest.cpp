/*
 * Verifies the shared synthesis tables and the small numeric helpers used next to them. Table
 * contents are recomputed here in double precision from their formulas and compared entry by
 * entry. Tables are reached through counting holds: the first user triggers the build, later users
 * share the same data and the last release frees it. The lifetime tests therefore depend on
 * exactly when each hold is created, released and destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "dsp_collection/synthesis/DenormalOffsets.h"
#include "dsp_collection/synthesis/ExpApproximations.h"
#include "dsp_collection/synthesis/IntegerConversions.h"
#include "dsp_collection/synthesis/ResetRequest.h"
#include "dsp_collection/synthesis/SharedTableHold.h"
#include "dsp_collection/synthesis/SharedTables.h"

namespace
{
    using namespace DspCollection;

    // Returns an independent copy, made while the hold keeps the table alive. The hold ends on
    // return, so when nobody else uses the table it is freed right after the copy and the next
    // call builds it again; the lifetime tests rely on this.
    template <typename Element>
    std::vector<Element> copyOf (SharedTable<Element>& table)
    {
        SharedTableHold<Element> hold (table);
        return std::vector<Element> (hold.data(), hold.data() + table.size);
    }

    /** The Kaiser window of the table's build, from the standard library's Bessel function. */
    double kaiser (int i, int n, double beta)
    {
        // Maps index 0 to -1 and index n - 1 to 1, so the window is symmetric and the square root
        // never sees a clearly negative argument.
        const double u = 2.0 * i / (n - 1) - 1.0;
        return std::cyl_bessel_i (0.0, beta * std::sqrt (1.0 - u * u)) / std::cyl_bessel_i (0.0, beta);
    }

    TEST (SharedTablesTest, CosineTableHoldsTheRoundedHalfCycle)
    {
        const auto table = copyOf (cosineTable());
        ASSERT_EQ (table.size(), 16385u);
        // The table adds 0.5 and then truncates. At index 0 that is 16383.5, giving 16383; at the
        // middle the cosine vanishes and 0.5 gives 0.
        EXPECT_EQ (table[0], 16383);
        EXPECT_EQ (table[8192], 0);
        EXPECT_EQ (table[16384], -16382);   // -16382.5 truncated toward zero

        // Truncation can move an entry by almost 1 from the unrounded value, so the bound is just
        // above 1.
        for (size_t i = 0; i < table.size(); ++i)
            ASSERT_NEAR (table[i], std::cos (M_PI * double (i) / 16384) * 16383 + 0.5, 1.01) << i;
    }

    TEST (SharedTablesTest, SincTableIsTheWindowedKernelPhaseMajor)
    {
        const auto table = copyOf (sincInterpolationTable());
        const int n = 20480;
        const double step = 2 * 3.8125 * M_PI / (n - 1);

        const auto kernel = [&] (int i)
        {
            const double u = -3.8125 * M_PI + i * step;
            // sin (u) / u is 0 / 0 at the centre, so its limit 1 is used there.
            const double sinc = std::fabs (u) < 1e-12 ? 1.0 : std::sin (u) / u;
            return kaiser (i, n, 9.0) * (1.0 - 0.9 * kaiser (i, n, 0.7)) * sinc * 7.602131;
        };

        // Each phase k stores its 10 taps side by side, and the phases run backwards through the
        // kernel: tap 0 of phase 0 is kernel point 2047, and tap 0 of phase 2047 is point 0.
        // Getting this order wrong would mirror the fractional delay.
        for (int k = 0; k < 2048; k += 7)
            for (int j = 0; j < 10; ++j)
                ASSERT_NEAR (table[size_t (k * 10 + j)], kernel (j * 2048 + 2047 - k), 2e-6) << k << " " << j;

        // Every phase passes a constant at about unit gain.
        for (int k = 0; k < 2048; ++k)
        {
            double sum = 0;

            for (int j = 0; j < 10; ++j)
                sum += table[size_t (k * 10 + j)];

            ASSERT_NEAR (sum, 1.0, 0.01) << k;
        }
    }

    TEST (SharedTablesTest, StepResidualIsThePolynomialAtTheCellMiddles)
    {
        const auto table = copyOf (stepResidualTable());
        const double c[] = { 0.99986, -2.97566, -0.2393, 7.83529, -3.25094, -11.51283, 13.50376, -4.36023 };

        for (int k = 0; k < 4096; ++k)
        {
            // The middle of cell k in a unit interval of 4096 cells: k = 0 gives 1 / 8192 and k =
            // 4095 gives 8191 / 8192.
            const double x = (2 * k + 1) / 8192.0;
            double p = 0;

            // Horner's scheme, starting from the highest coefficient c[7] and ending by adding the
            // constant c[0].
            for (int m = 7; m >= 0; --m)
                p = p * x + c[m];

            ASSERT_NEAR (table[size_t (k)], p * 2147483648.0, 2e-6 * 2147483648.0) << k;
        }

        EXPECT_GT (table[0], 0.99 * 2147483648.0);

        // In the last quarter the residual has nearly died out, so stopping at the end of the
        // table leaves only a tiny step.
        for (int k = 3072; k < 4096; ++k)
            ASSERT_LT (std::fabs (table[size_t (k)]), 0.002 * 2147483648.0) << k;
    }

    TEST (SharedTablesTest, NoiseTablesArePinkNoiseNearOneFemto)
    {
        for (auto* table : { &filterNoiseTable(), &ladderNoiseTable() })
        {
            const auto noise = copyOf (*table);
            double energy = 0, lowBand = 0, highBand = 0;

            for (size_t i = 0; i < noise.size(); ++i)
            {
                ASSERT_LT (std::fabs (noise[i]), 1e-13f);
                energy += double (noise[i]) * noise[i];

                // First differences weigh the high band, running pairs the low one.
                if (i > 0)
                {
                    highBand += std::pow (double (noise[i]) - noise[i - 1], 2);
                    lowBand += std::pow (double (noise[i]) + noise[i - 1], 2);
                }
            }

            const double rms = std::sqrt (energy / double (noise.size()));
            EXPECT_GT (rms, 1e-16);
            EXPECT_LT (rms, 1e-14);
            // Both sums contain the same squares and differ in the sign of the product of
            // neighbours. With a neighbour correlation r their ratio is about (1 + r) / (1 - r),
            // so a factor above 3 asks for r above 0.5.
            EXPECT_GT (lowBand, 3 * highBand);   // white noise would give equal bands
        }
    }

    TEST (SharedTablesTest, TablesAreBuiltOnFirstUseAndFreedWithTheLastUser)
    {
        const auto firstSinc = copyOf (sincInterpolationTable());
        const auto firstCosine = copyOf (cosineTable());
        const auto firstResidual = copyOf (stepResidualTable());
        const auto firstNoise = copyOf (filterNoiseTable());

        // Rebuilt after the last release: the fixed tables come out the same, the noise anew.
        EXPECT_EQ (copyOf (sincInterpolationTable()), firstSinc);
        EXPECT_EQ (copyOf (cosineTable()), firstCosine);
        EXPECT_EQ (copyOf (stepResidualTable()), firstResidual);
        EXPECT_NE (copyOf (filterNoiseTable()), firstNoise);

        // While a user holds a table, later users share it.
        SharedTableHold<float> first (filterNoiseTable());
        const auto held = std::vector<float> (first.data(), first.data() + noiseTableSize);
        EXPECT_EQ (copyOf (filterNoiseTable()), held);
        // The copy joined as a second user and has already left, so only the hold named first is
        // counted.
        EXPECT_EQ (filterNoiseTable().userCount(), 1);
    }

    TEST (SharedTablesTest, NoiseUsersStartTwentyFiveThirtyOneApart)
    {
        // The holds are built from left to right, so they see 0, 1 and 2 earlier users. The offset
        // is 2531 times that number, wrapped to the table length.
        SharedTableHold<float> a (ladderNoiseTable()), b (ladderNoiseTable()), c (ladderNoiseTable());
        EXPECT_EQ (noiseStartOffset (a.previousUsers()), 0);
        EXPECT_EQ (noiseStartOffset (b.previousUsers()), 2531);
        EXPECT_EQ (noiseStartOffset (c.previousUsers()), 966);   // 5062 AND 4095
    }

    TEST (SharedTablesTest, ARepeatedReleaseNeverFreesATableAnotherUserHolds)
    {
        auto& table = cosineTable();
        SharedTableHold<std::int16_t> keeper (table);
        const std::vector<std::int16_t> kept (keeper.data(), keeper.data() + table.size);

        {
            SharedTableHold<std::int16_t> twice (table);
            // A hold gives up its share only once. If the second call counted too, the user count
            // would reach 0 and the table would be freed under keeper, which still reads it below.
            twice.release();
            twice.release();
            EXPECT_EQ (twice.data(), nullptr);
        }   // and the destructor releases nothing more

        EXPECT_EQ (table.userCount(), 1);
        EXPECT_EQ (std::vector<std::int16_t> (keeper.data(), keeper.data() + table.size), kept);

        // Releases without acquires at the table itself stop at zero users.
        keeper.release();
        // The count is already 0 here. Were it to go negative, the next acquire would not be seen
        // as the first user and the table would not be built.
        table.release();
        table.release();
        EXPECT_EQ (table.userCount(), 0);
        SharedTableHold<std::int16_t> again (table);
        EXPECT_EQ (table.userCount(), 1);
        EXPECT_EQ (again.previousUsers(), 0);
    }

    TEST (SharedTablesTest, ResetRequestsRoundToQuarterUnitsAndWrap)
    {
        // A full cycle is the whole 32-bit range, so 0.25 maps to 2^32 / 4 = 1073741824. Whole
        // numbers of either sign wrap to phase 0, and a NaN also gives 0 instead of an undefined
        // conversion.
        const struct { float x; std::uint32_t phase; } cases[] = {
            { 1.0f, 0u }, { -3.0f, 0u }, { 0.5f, 2147483648u }, { 0.25f, 1073741824u },
            { 7.0f, 0u }, { std::numeric_limits<float>::quiet_NaN(), 0u }
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.x);
            ResetRequest request;
            std::uint32_t phase = 12345;
            EXPECT_FALSE (request.take (phase));
            request.setResetPhase (0.75f);
            request.setResetPhase (c.x);   // the last request wins
            EXPECT_TRUE (request.take (phase));
            EXPECT_EQ (phase, c.phase);
            // Taking a request consumes it, so one request resets the phase once and not in every
            // later block.
            EXPECT_FALSE (request.take (phase));
        }
    }

    TEST (SharedTablesTest, ExponentialPolynomialsStayWithinTheirAccuracy)
    {
        EXPECT_EQ (expPoly5 (0.0f), 1.0f);
        // The cubic's constant term is slightly below 1 and is raised to the 32nd power by five
        // squarings, which gives about 0.99988 at 0. That offset is the reason for its looser 2e-4
        // bound below.
        EXPECT_FLOAT_EQ (expPoly3 (0.0f), std::pow (0.99999636f, 32.0f));

        // The float rounding of the polynomial grows sixteenfold in the squarings.
        for (double x = 0; x <= 10; x += 0.01)
        {
            ASSERT_NEAR (expPoly5 (float (x)) / std::exp (x), 1.0, 4e-6) << x;
            ASSERT_NEAR (expPoly3 (float (x)) / std::exp (x), 1.0, 2e-4) << x;
        }
    }

    TEST (SharedTablesTest, RoundingIsHalfAwayFromZeroAndSaturates)
    {
        // Values beyond the 32-bit range clamp to its ends and a NaN becomes 0. The minimum is
        // written as -2147483647 - 1 because 2147483648 on its own does not fit an int.
        const struct { double x; std::int32_t rounded; } cases[] = {
            { 2.5, 3 }, { -2.5, -3 }, { 2.4999, 2 }, { -0.4, 0 }, { 1e12, 2147483647 },
            { -1e12, -2147483647 - 1 }, { std::numeric_limits<double>::quiet_NaN(), 0 }
        };

        for (const auto& c : cases)
            EXPECT_EQ (roundHalfAway (c.x), c.rounded) << c.x;
    }

    TEST (SharedTablesTest, DenormalOffsetsAlternateTinyPairsInACycleOfEight)
    {
        DenormalOffsets offsets;
        std::vector<DenormalOffsets::Pair> pairs;

        // Sixteen calls cover two full cycles, so each pair of the second half can be compared
        // with the one eight calls before it.
        for (int block = 0; block < 16; ++block)
            pairs.push_back (offsets.nextPair());

        for (int block = 0; block < 16; ++block)
        {
            const auto& pair = pairs[size_t (block)];
            EXPECT_GE (pair.even, 1e-15f);
            EXPECT_LE (pair.even, 1.5e-15f);
            EXPECT_GE (pair.odd, -4e-16f);
            EXPECT_LE (pair.odd, 1e-16f);
            // The parity of the sample index picks the member: 4 reads even and 7 reads odd.
            EXPECT_EQ (pair.forSample (4), pair.even);
            EXPECT_EQ (pair.forSample (7), pair.odd);

            if (block >= 8)
            {
                EXPECT_EQ (pair.even, pairs[size_t (block - 8)].even);
            }
        }
    }
}
