#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/arrays/DirectConvolution.h"
#include "dsp_collection/arrays/FFTConvolution.h"

namespace
{
    using namespace DspCollection;

    using RandomArrays::randomFloats;

    /** x with room for c values, the rest filled with garbage the routines must clear. */
    std::vector<float> padded (std::vector<float> x, int c)
    {
        x.resize (size_t (c), 1234.5f);
        return x;
    }

    void expectNearAll (const std::vector<float>& result, const std::vector<double>& expected, double tolerance)
    {
        ASSERT_EQ (result.size(), expected.size());

        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (result[i], expected[i], tolerance) << "at " << i;
    }

    TEST (ConvolutionTest, PowerOfTwoAtLeastDoublesFromOne)
    {
        struct Case { int a, expected; };
        const Case cases[] = { { -7, 1 }, { 0, 1 }, { 1, 1 }, { 2, 2 }, { 5, 8 }, { 8, 8 }, { 9, 16 },
                               { 1 << 30, 1 << 30 }, { (1 << 30) + 1, 0 }, { 2147483647, 0 } };

        for (const auto& c : cases)
            EXPECT_EQ (powerOfTwoAtLeast (c.a), c.expected) << c.a;
    }

    TEST (ConvolutionTest, FFTRoutinesGiveTheWorkedResults)
    {
        auto x = padded ({ 1, 2 }, 4), y = padded ({ 3, 4 }, 4);
        convolveFFT (x.data(), y.data(), 2, 2);
        expectNearAll (x, { 3, 10, 8, 0 }, 1e-5);

        x = padded ({ 1, 2, 3 }, 8);
        y = padded ({ 4, 5 }, 8);
        convolveFFT (x.data(), y.data(), 3, 2);
        expectNearAll (x, { 4, 13, 22, 15, 0, 0, 0, 0 }, 1e-5);

        x = padded ({ 1, 2, 3 }, 8);
        y = padded ({ 1, 1 }, 8);
        crossCorrelateFFT (x.data(), y.data(), 3, 2);
        expectNearAll (x, { 3, 5, 3, 0, 0, 0, 0, 1 }, 1e-5);

        x = padded ({ 1, 2, 3 }, 8);
        autocorrelateFFT (x.data(), 3);
        expectNearAll (x, { 14, 8, 3, 0, 0, 0, 3, 8 }, 1e-5);

        x = padded ({ 5 }, 2);
        autocorrelateFFT (x.data(), 1);
        expectNearAll (x, { 25, 0 }, 1e-5);

        x = padded ({}, 4);
        y = padded ({ 1, 2, 3 }, 4);
        convolveFFT (x.data(), y.data(), 0, 3);   // an empty sequence gives zeros
        expectNearAll (x, { 0, 0, 0, 0 }, 0);
    }

    TEST (ConvolutionTest, DirectAndFFTFormsAgreeWithLongDoubleSums)
    {
        for (const auto& [na, nb] : { std::pair { 37, 11 }, std::pair { 64, 64 }, std::pair { 5, 300 } })
        {
            SCOPED_TRACE (testing::Message() << na << " " << nb);
            const auto a = randomFloats (na, unsigned (na)), b = randomFloats (nb, unsigned (nb) + 100);
            const int c = powerOfTwoAtLeast (na + nb);
            std::vector<double> convolution (size_t (c), 0.0), correlation (size_t (c), 0.0);

            for (int j = 0; j < na; ++j)
                for (int k = 0; k < nb; ++k)
                {
                    convolution[size_t (j + k)] += (long double) a[size_t (j)] * b[size_t (k)];
                    correlation[size_t ((j - k + c) % c)] += (long double) a[size_t (j)] * b[size_t (k)];
                }

            const double tolerance = 1e-5 * std::sqrt (double (std::min (na, nb)));
            auto x = padded (a, c), y = padded (b, c);
            convolveFFT (x.data(), y.data(), na, nb);
            expectNearAll (x, convolution, tolerance);

            x = padded (a, c);
            y = padded (b, c);
            crossCorrelateFFT (x.data(), y.data(), na, nb);
            expectNearAll (x, correlation, tolerance);

            auto direct = padded (a, na + nb - 1);
            convolveInPlace (direct.data(), b.data(), na, nb);
            expectNearAll (direct, std::vector<double> (convolution.begin(), convolution.begin() + na + nb - 1), tolerance);

            // Autocorrelation: FFT, direct, and the reference.
            const int ca = powerOfTwoAtLeast (2 * na);
            std::vector<double> lags (size_t (na), 0.0);

            for (int k = 0; k < na; ++k)
                for (int j = 0; j + k < na; ++j)
                    lags[size_t (k)] += (long double) a[size_t (j)] * a[size_t (j + k)];

            auto auto_ = padded (a, ca);
            autocorrelateFFT (auto_.data(), na);
            std::vector<double> mirrored (size_t (ca), 0.0);

            for (int k = 0; k < na; ++k)
                mirrored[size_t (k)] = mirrored[size_t ((ca - k) % ca)] = lags[size_t (k)];

            expectNearAll (auto_, mirrored, tolerance);

            std::vector<float> r (size_t (na + 3), -1.0f);
            autocorrelateDirect (r.data(), a.data(), na + 3, na);
            lags.resize (size_t (na + 3), 0.0);
            expectNearAll (r, lags, tolerance);
        }
    }

    TEST (ConvolutionTest, FFTRoutinesRefuseLengthsTheyCannotTransform)
    {
        const std::vector<float> untouched { 7, 8, 9, 10 };
        auto x = untouched, y = untouched;

        // Negative lengths would clear from a negative index; below 2 there is no Nyquist entry;
        // above 2^30 no 32-bit power of two holds the result.
        const std::pair<int, int> refused[] = { { -1, 3 }, { 3, -1 }, { 1, 0 }, { 0, 0 }, { 1 << 30, 1 }, { 2147483647, 2147483647 } };

        for (const auto& [na, nb] : refused)
        {
            convolveFFT (x.data(), y.data(), na, nb);
            crossCorrelateFFT (x.data(), y.data(), na, nb);
        }

        for (const int n : { -1, 0, (1 << 29) + 1 })
            autocorrelateFFT (x.data(), n);

        EXPECT_EQ (x, untouched);
        EXPECT_EQ (y, untouched);
    }

    TEST (ConvolutionTest, DirectRoutinesGiveTheWorkedResults)
    {
        std::vector<float> x { 1, 2, 3, -1 };
        const std::vector<float> pair { 1, 1 }, one { 1 };
        convolveInPlace (x.data(), pair.data(), 3, 2);
        EXPECT_EQ (x, (std::vector<float> { 1, 3, 5, 3 }));

        x = { 1, 2, 3 };
        convolveInPlace (x.data(), one.data(), 3, 1);
        EXPECT_EQ (x, (std::vector<float> { 1, 2, 3 }));

        x = { 9, 9 };
        convolveInPlace (x.data(), pair.data(), 0, 2);   // no signal: c - 1 zeros
        EXPECT_EQ (x, (std::vector<float> { 0, 9 }));

        x = { 9, 9 };
        for (const auto& [a, c] : { std::pair { 3, 0 }, std::pair { -1, 3 }, std::pair { 0, 1 }, std::pair { 2147483647, 2 } })
            convolveInPlace (x.data(), pair.data(), a, c);
        EXPECT_EQ (x, (std::vector<float> { 9, 9 }));

        x = { 1, 2, 3, 9 };
        correlateInPlace (x.data(), pair.data(), 3, 2, 4);
        EXPECT_EQ (x, (std::vector<float> { 3, 5, 3, 0 }));

        x = { 1, 2, 3 };
        correlateInPlace (x.data(), pair.data(), 3, 0, 3);
        EXPECT_EQ (x, (std::vector<float> { 0, 0, 0 }));

        const std::vector<float> s { 1, 2, 3, 4 };
        std::vector<float> r (5, -1.0f);
        autocorrelateFixedSpan (r.data(), s.data(), 2, 4);
        EXPECT_EQ (r[0], 14.0f);
        EXPECT_EQ (r[1], 20.0f);
        EXPECT_EQ (r[2], -1.0f);
        autocorrelateFixedSpan (r.data(), s.data(), 5, 4);
        EXPECT_EQ (r, std::vector<float> (5, 0.0f));
    }
}
