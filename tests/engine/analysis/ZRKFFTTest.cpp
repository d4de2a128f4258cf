/*
 * Checks a real forward FFT against a direct double precision sum, bin by bin, and then checks
 * that transforms of equal size use one common setup. Input is random but seeded by the order, so
 * failures repeat.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/ZRKFFT.h"

namespace
{
    /** Bin k of the DFT of x, summed directly in double precision. */
    std::complex<double> directDft (const std::vector<float>& x, const std::vector<double>& cosTable, int k)
    {
        const auto n = static_cast<int> (x.size());
        double re = 0.0, im = 0.0;

        for (int i = 0; i < n; ++i)
        {
            const auto phase = static_cast<size_t> ((static_cast<juce::int64> (k) * i) % n);
            re += x[static_cast<size_t> (i)] * cosTable[phase];
            // Reads the sine from the cosine table, as cos (a + 3 pi/2) = sin a: with n = 8, phase
            // 2 reads entry (2 + 6) % 8 = 0, which is 1. This needs n to be a multiple of 4, so
            // the smallest order is 2.
            im -= x[static_cast<size_t> (i)] * cosTable[(phase + static_cast<size_t> (3 * n / 4)) % static_cast<size_t> (n)];
        }

        return { re, im };
    }
}

TEST (ZRKFFT, MatchesADirectDftInTheOrderedLayout)
{
    for (const int order : { 2, 3, 12, 13, 14 })
    {
        const int n = 1 << order;
        SCOPED_TRACE (n);

        juce::Random random (static_cast<juce::int64> (order));
        std::vector<float> input (static_cast<size_t> (n));
        for (auto& v : input)
            v = random.nextFloat() * 2.0f - 1.0f;

        std::vector<double> cosTable (static_cast<size_t> (n));
        for (int i = 0; i < n; ++i)
            cosTable[static_cast<size_t> (i)] = std::cos (juce::MathConstants<double>::twoPi * i / n);

        // The transform works in place, and the direct sums still need the input.
        auto data = input;
        ZRKFFT fft (order);
        fft.performForwardOrdered (data.data());

        // Rounding grows with the size: allow a few float ulps of the largest term (sqrt(n) on average).
        const auto tolerance = 2.0e-7 * n;

        EXPECT_NEAR (data[0], directDft (input, cosTable, 0).real(), tolerance);
        // Bin n/2 is real for real input, so it takes the place of bin 0's imaginary part.
        EXPECT_NEAR (data[1], directDft (input, cosTable, n / 2).real(), tolerance);

        // Every bin of the small sizes; the ends and a prime stride of the large ones.
        for (int k = 1; k < n / 2; k += (k < 64 || k > n / 2 - 64) ? 1 : 61)
        {
            const auto expected = directDft (input, cosTable, k);
            ASSERT_NEAR (data[static_cast<size_t> (2 * k)], expected.real(), tolerance) << "bin " << k;
            ASSERT_NEAR (data[static_cast<size_t> (2 * k + 1)], expected.imag(), tolerance) << "bin " << k;
        }
    }
}

TEST (ZRKFFT, TransformsOfOneSizeShareOneSetupThatOutlivesThem)
{
    // A weak pointer, so that the test itself doesn't keep the setup alive.
    std::weak_ptr<ZRKFFT::ZRKFFTSetup> shared;
    {
        ZRKFFT first (12), second (12), other (13);
        EXPECT_EQ (first.getSetup(), second.getSetup());
        EXPECT_NE (first.getSetup(), other.getSetup());
        shared = first.getSetup();
    }

    EXPECT_FALSE (shared.expired());
    // A later transform of the same size must pick up the surviving setup, not build another.
    EXPECT_EQ (ZRKFFT (12).getSetup(), shared.lock());
}
