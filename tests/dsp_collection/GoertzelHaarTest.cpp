/*
 * Checks a single DFT bin from the Goertzel recursion against a direct sum, and the in-place Haar
 * transform against its orthonormal basis. The bin is tried for indices outside 0 ... n - 1 as
 * well, which must alias to the bin modulo n. The Haar part goes from hand-computed cases to
 * single coefficients, then to energy and the round trip, and ends with lengths that must leave
 * the data alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/generators/GoertzelBin.h"
#include "dsp_collection/generators/HaarWavelet.h"

namespace
{
    using namespace DspCollection;

    using RandomArrays::randomFloats;

    TEST (GoertzelHaarTest, GoertzelGivesTheDFTBin)
    {
        for (const int n : { 1, 7, 64, 1000 })
        {
            const auto x = randomFloats (n, unsigned (n));

            // Besides ordinary bins the list holds negative indices and some beyond n; for n = 1
            // they all mean bin 0.
            for (const int k : { 0, 1, 3, n / 2, n - 1, -1, n + 3, -2 * n - 5 })
            {
                long double re = 0, im = 0;

                for (int j = 0; j < n; ++j)
                {
                    // Reducing the index product in integers keeps the angle within one turn and
                    // so precise. The added n handles negative k: for n = 7, j = 1, k = -1 the
                    // remainder -1 becomes 6.
                    const long long m = ((long long) j * k % n + n) % n;
                    const long double angle = -2 * M_PIl * m / n;
                    re += x[size_t (j)] * std::cos (angle);
                    im += x[size_t (j)] * std::sin (angle);
                }

                const auto bin = goertzelBin (x.data(), n, k);
                // The n^2 term allows for rounding errors that build up in the recursion: for n =
                // 1000 it adds 1e-4 to about 3.2e-5.
                const double tolerance = 1e-6 * std::sqrt (n) + 1e-10 * n * n;
                EXPECT_NEAR (bin.re, double (re), tolerance) << n << " " << k;
                EXPECT_NEAR (bin.im, double (im), tolerance) << n << " " << k;
            }
        }

        EXPECT_EQ (goertzelBin (nullptr, 0, 1).re, 0.0f);
    }

    TEST (GoertzelHaarTest, HaarForwardMatchesTheOrthonormalBasisAndInvertsExactly)
    {
        const std::vector<float> pair { 3, 1 };
        auto two = pair;
        haarForward (two.data(), 2);
        EXPECT_NEAR (two[0], 4 / std::sqrt (2.0), 1e-6);
        EXPECT_NEAR (two[1], 2 / std::sqrt (2.0), 1e-6);

        std::vector<float> constant (16, 2.0f);
        haarForward (constant.data(), 16);
        // The first coefficient is the sum over sqrt n: 32 / 4 = 8. The details are differences of
        // equal values and therefore exactly 0.
        EXPECT_NEAR (constant[0], 2.0 * 4, 1e-5);

        for (int i = 1; i < 16; ++i)
            EXPECT_EQ (constant[size_t (i)], 0.0f);

        // n = 8 against the basis: coefficient 1 is the coarsest detail, 2 and 3 the next, 4 ... 7
        // the finest, each a scaled difference of two neighbouring blocks.
        const auto x = randomFloats (8, 3);
        auto coefficients = x;
        haarForward (coefficients.data(), 8);
        const auto blockSum = [&x] (int first, int count)
        {
            double s = 0;
            for (int i = first; i < first + count; ++i)
                s += x[size_t (i)];
            return s;
        };

        EXPECT_NEAR (coefficients[0], blockSum (0, 8) / std::sqrt (8.0), 1e-6);
        EXPECT_NEAR (coefficients[1], (blockSum (0, 4) - blockSum (4, 4)) / std::sqrt (8.0), 1e-6);
        // Four samples take part, so the scale is 1 / sqrt 4; the two coefficients above span all
        // eight and use 1 / sqrt 8.
        EXPECT_NEAR (coefficients[2], (blockSum (0, 2) - blockSum (2, 2)) / 2, 1e-6);
        EXPECT_NEAR (coefficients[3], (blockSum (4, 2) - blockSum (6, 2)) / 2, 1e-6);

        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR (coefficients[size_t (4 + j)], (x[size_t (2 * j)] - x[size_t (2 * j + 1)]) / std::sqrt (2.0), 1e-6);

        for (const int n : { 2, 4, 1024 })
        {
            const auto signal = randomFloats (n, unsigned (n) + 9);
            auto roundTrip = signal;
            haarForward (roundTrip.data(), n);
            double energy = 0, coefficientEnergy = 0;

            for (int i = 0; i < n; ++i)
            {
                energy += double (signal[size_t (i)]) * signal[size_t (i)];
                coefficientEnergy += double (roundTrip[size_t (i)]) * roundTrip[size_t (i)];
            }

            // An orthonormal transform keeps the sum of squares, so a wrong scale at some level
            // shows here even if the inverse undoes it.
            EXPECT_NEAR (coefficientEnergy, energy, 1e-5 * energy);
            haarInverse (roundTrip.data(), n);

            for (int i = 0; i < n; ++i)
                EXPECT_NEAR (roundTrip[size_t (i)], signal[size_t (i)], 3e-6) << n << " " << i;
        }

        // Lengths other than powers of two of at least 2 write nothing.
        std::vector<float> untouched { 1, 2, 3, 4, 5, 6 };

        // The buffer has six elements, enough for each length tried, so a wrongly accepted length
        // would show as changed values.
        for (const int n : { -4, 0, 1, 3, 6 })
        {
            haarForward (untouched.data(), n);
            haarInverse (untouched.data(), n);
        }

        EXPECT_EQ (untouched, (std::vector<float> { 1, 2, 3, 4, 5, 6 }));
    }
}
