/*
 * Checks the noise fillers and the fast logarithm, sample by sample where the sequence can be
 * predicted and by statistics elsewhere. The generators keep process-wide state, so the exact
 * checks run in a child process, where a reference generator recomputes the values and must be
 * stepped in the same order as the calls under test. The distribution checks run from whatever
 * state the process has reached, so they rely on tolerances over 200000 samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "dsp_collection/generators/FastLog.h"
#include "dsp_collection/generators/NoiseGenerators.h"

namespace
{
    using namespace DspCollection;

    /** The generators' sequence written out independently: s <- s 663608941 from 1, top 23 bits. */
    class ReferenceGenerator
    {
    public:
        std::uint32_t draw()
        {
            // The product is formed in 64 bits before the modulus, so no high bits are lost: state
            // is below 2^32 and the multiplier below 2^30.
            state = std::uint32_t (std::uint64_t (state) * 663608941u % (std::uint64_t (1) << 32));
            return state >> 9;
        }

        // Maps 0..8388607 onto [-1, 1) in steps of 2^-22, each of which a float holds exactly, so
        // the tests can compare with ==. The first draw is 663608941 >> 9 = 1296111, giving
        // 1296111 / 4194304 - 1 = -0.690983.
        double uniform() { return draw() / 4194304.0 - 1.0; }

    private:
        // Odd times an odd multiplier stays odd, so the state can never reach 0 and stick there.
        std::uint32_t state = 1;
    };

    /** Runs check in a freshly started copy of this test binary, so the process-wide generators
        start from their first state whatever ran before; check prints its complaints. */
    template <typename Check>
    void expectInFreshProcess (Check&& check)
    {
        // A child that was merely forked would inherit generators already advanced by earlier
        // tests; this style executes the binary again.
        GTEST_FLAG_SET (death_test_style, "threadsafe");
        EXPECT_EXIT (std::exit (check() ? 0 : 1), ::testing::ExitedWithCode (0), "");
    }

    // Passes ok through, so a check can be printed and accumulated in one expression. The child
    // process reports only through stderr and its exit code.
    bool report (bool ok, const char* what)
    {
        if (! ok)
            std::fprintf (stderr, "failed: %s\n", what);

        return ok;
    }

    TEST (NoiseGeneratorsTest, FreshGeneratorsFollowTheirSequencesInAnyBlocking)
    {
        expectInFreshProcess ([]
        {
            // Stays in step with the uniform generator for the whole check: 8 values, then 1, then
            // 20000. Adding a uniform fill below means drawing the same number here.
            ReferenceGenerator uniform;
            std::vector<float> first (3), rest (5), untouched (2, 9.0f);
            fillUniformNoise (first.data(), 3);
            // The empty calls sit between the blocks of 3 and 5, so they would also be caught if
            // they consumed draws without writing.
            fillUniformNoise (untouched.data(), 0);
            fillGaussianNoise (untouched.data(), 2, 0);
            fillUniformNoise (rest.data(), 5);
            first.insert (first.end(), rest.begin(), rest.end());
            bool ok = report (std::fabs (first[0] - -0.6909831f) < 1e-7f, "first uniform value");
            // The &= evaluates its right side even after a failure, so every complaint is printed,
            // where && would stop at the first.
            ok &= report (untouched == std::vector<float> (2, 9.0f), "empty blocks and k <= 0 write nothing");

            for (float value : first)
                ok &= report (value == float (uniform.uniform()), "uniform values in blocks of 3 and 5");

            // The Gaussian generator keeps its own state, and k above 255 draws 255.
            ReferenceGenerator gaussian;
            std::vector<float> sums (4);
            fillGaussianNoise (sums.data(), 4, 1000);

            for (float value : sums)
            {
                std::int64_t sum = 0;

                for (int d = 0; d < 255; ++d)
                    sum += gaussian.draw();

                // Removes the mean of 255 * 2^22 and scales to unit variance: one uniform value
                // has variance 1/3, so a sum of k has k/3 and needs the factor sqrt (3 / k).
                const double expected = double (sum - 255 * 4194304LL) * std::sqrt (3.0 / 255) / 4194304.0;
                ok &= report (std::fabs (value - expected) < 4e-7 * (1 + std::fabs (expected)), "Gaussian sums of 255 draws");
            }

            std::vector<float> next (1);
            fillUniformNoise (next.data(), 1);
            ok &= report (next[0] == float (uniform.uniform()), "uniform sequence undisturbed by Gaussian draws");

            // Threads draw disjoint runs of the one sequence: together they hold its next values.
            const int perThread = 5000, threads = 4;
            std::vector<std::vector<float>> blocks (threads, std::vector<float> (perThread));
            std::vector<std::thread> workers;

            // t is captured by value because the loop changes it while the threads run; each
            // thread writes only to its own block.
            for (int t = 0; t < threads; ++t)
                workers.emplace_back ([&blocks, t]
                {
                    // Makes 100 short calls per thread, so the threads have many chances to
                    // interleave.
                    for (int i = 0; i < perThread; i += 50)
                        fillUniformNoise (blocks[size_t (t)].data() + i, 50);
                });

            for (auto& w : workers)
                w.join();

            std::vector<float> drawn, expected;

            for (const auto& b : blocks)
                drawn.insert (drawn.end(), b.begin(), b.end());

            for (int i = 0; i < perThread * threads; ++i)
                expected.push_back (float (uniform.uniform()));

            // Which thread gets which run depends on scheduling, so only the sorted values are
            // comparable. A value drawn twice or lost would still make the lists differ.
            std::sort (drawn.begin(), drawn.end());
            std::sort (expected.begin(), expected.end());
            ok &= report (drawn == expected, "threads draw disjoint runs of the sequence");
            return ok;
        });
    }

    TEST (NoiseGeneratorsTest, DistributionsHaveTheirMoments)
    {
        const int n = 200000;
        std::vector<float> uniform (n), gaussian (n), exponential (n), cauchy (n), narrow (n);
        fillUniformNoise (uniform.data(), n);
        fillGaussianNoise (gaussian.data(), n, 12);
        // With k = 1 the sum is a single uniform value times sqrt (3): unit variance, but bounded
        // by sqrt (3), as checked below.
        fillGaussianNoise (narrow.data(), n, 1);
        fillExponentialNoise (exponential.data(), n);
        fillCauchyNoise (cauchy.data(), n);

        const auto mean = [] (const std::vector<float>& v, auto&& f)
        {
            double s = 0;
            for (float x : v)
                s += f (double (x));
            return s / double (v.size());
        };

        const auto identity = [] (double x) { return x; };
        const auto square = [] (double x) { return x * x; };
        EXPECT_NEAR (mean (uniform, identity), 0.0, 0.01);
        // Uniform noise on [-1, 1) has a mean square of 1/3.
        EXPECT_NEAR (mean (uniform, square), 1.0 / 3, 0.01);
        EXPECT_EQ (*std::min_element (uniform.begin(), uniform.end()) >= -1.0f, true);
        EXPECT_LT (*std::max_element (uniform.begin(), uniform.end()), 1.0f);
        EXPECT_NEAR (mean (gaussian, identity), 0.0, 0.01);
        EXPECT_NEAR (mean (gaussian, square), 1.0, 0.02);
        EXPECT_NEAR (mean (narrow, square), 1.0, 0.02);
        EXPECT_LE (*std::max_element (narrow.begin(), narrow.end()), std::sqrt (3.0f));
        EXPECT_NEAR (mean (exponential, identity), 1.0, 0.02);
        // The second moment of a unit exponential is 2. Its estimate scatters by about sqrt (20 /
        // 200000) = 0.01, hence the wider tolerance.
        EXPECT_NEAR (mean (exponential, square), 2.0, 0.06);
        // The limit lies just above 127 ln 2 = 88.03, the magnitude the fast logarithm gives for
        // 0.
        EXPECT_LE (*std::max_element (exponential.begin(), exponential.end()), 88.1f);
        EXPECT_GE (*std::min_element (exponential.begin(), exponential.end()), 0.0f);

        // Cauchy: quartiles at -1 and +1, every value finite.
        std::sort (cauchy.begin(), cauchy.end());
        // A Cauchy distribution has no mean or variance to test, so positions in the sorted values
        // are used: index 50000 of 200000 estimates the lower quartile. Sorting also puts the
        // extremes at the two ends for the finiteness check.
        EXPECT_NEAR (cauchy[size_t (n / 4)], -1.0, 0.02);
        EXPECT_NEAR (cauchy[size_t (n / 2)], 0.0, 0.02);
        EXPECT_NEAR (cauchy[size_t (3 * n / 4)], 1.0, 0.02);
        EXPECT_TRUE (std::isfinite (cauchy.front()) && std::isfinite (cauchy.back()));
    }

    TEST (NoiseGeneratorsTest, FastLogFollowsTheNaturalLogarithm)
    {
        std::vector<float> x { 1, 2, 0, -2, 1e-30f };
        vectorFastLog (x.data(), 5);
        EXPECT_EQ (x[0], 0.0f);
        EXPECT_EQ (x[1], 0.6931472f);
        // Zero yields the logarithm of 2^-127, about -88.03, instead of minus infinity.
        EXPECT_NEAR (x[2], -127 * std::log (2.0), 1e-4);
        EXPECT_NEAR (x[2], -88.03, 0.01);
        // The sign is ignored, so -2 gives the same result as 2.
        EXPECT_EQ (x[3], x[1]);
        EXPECT_NEAR (x[4], std::log (1e-30), 1e-4);

        // The factor 1.37 is no power of two, so the steps land on varied mantissas as well as
        // exponents.
        for (double v = 1e-6; v < 1e6; v *= 1.37)
        {
            float y = float (v);
            vectorFastLog (&y, 1);
            // The reference takes the value already rounded to float, so that rounding is not
            // counted as an error of the logarithm.
            EXPECT_NEAR (y, std::log (double (float (v))), 3e-5) << v;
        }
    }
}
