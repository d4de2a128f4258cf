#include <gtest/gtest.h>

#include <limits>

#include "dsp_collection/TransformReference.h"
#include "dsp_collection/transforms/ComplexFFT.h"

namespace
{
    using namespace TransformReference;

    template <typename Sample>
    class ComplexFFTTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (ComplexFFTTest, Precisions);

    TYPED_TEST (ComplexFFTTest, MatchesTheDirectDFTInBothDirections)
    {
        using Sample = TypeParam;

        for (int n = 4; n <= 4096; n *= 2)
        {
            const auto input = randomSignal (n, unsigned (n));

            for (const int sign : { 1, 0, -1, -7 })
            {
                SCOPED_TRACE (::testing::Message() << "n = " << n << ", sign = " << sign);
                auto a = convert<Sample> (input);
                DspCollection::complexFFT (n, sign, a.data());
                EXPECT_LE (relativeRmsError (a, directDFT (input, sign >= 0 ? 1 : -1)), rmsTolerance<Sample>());
            }
        }
    }

    TYPED_TEST (ComplexFFTTest, SmallSizesFollowTheirButterflies)
    {
        using Sample = TypeParam;

        std::vector<Sample> two { 3, -5 };
        DspCollection::complexFFT (2, 1, two.data());
        DspCollection::complexFFT (2, -1, two.data());
        EXPECT_EQ (two, (std::vector<Sample> { 3, -5 }));

        // (z0, z1) becomes (z0 + z1, z0 - z1) in both directions.
        for (const int sign : { 1, -1 })
        {
            std::vector<Sample> four { 1, 2, 3, 5 };
            DspCollection::complexFFT (4, sign, four.data());
            EXPECT_EQ (four, (std::vector<Sample> { 4, 7, -2, -3 }));
        }

        // X1 = (z0 - z2) + i (z1 - z3) forwards, X3 backwards.
        const std::vector<Sample> points { 1, 0, 0, 2, 0, 0, 0, 0 };
        auto forward = points;
        auto backward = points;
        DspCollection::complexFFT (8, 1, forward.data());
        DspCollection::complexFFT (8, -1, backward.data());
        EXPECT_EQ (forward, (std::vector<Sample> { 1, 2, -1, 0, 1, -2, 3, 0 }));
        EXPECT_EQ (backward, (std::vector<Sample> { 1, 2, 3, 0, 1, -2, -1, 0 }));
    }

    TYPED_TEST (ComplexFFTTest, ASinglePhasorLandsOnItsBin)
    {
        using Sample = TypeParam;
        const int n = 256, points = n / 2, q = 5;
        std::vector<Sample> a (static_cast<size_t> (n));

        for (int j = 0; j < points; ++j)
        {
            a[size_t (2 * j)] = Sample (cosTurn (j * q, points));
            a[size_t (2 * j + 1)] = Sample (sinTurn (j * q, points));
        }

        auto forward = a;
        DspCollection::complexFFT (n, -1, a.data());
        DspCollection::complexFFT (n, 1, forward.data());
        const double tolerance = points * rmsTolerance<Sample>() * 10;
        EXPECT_NEAR (a[2 * q], points, tolerance);
        EXPECT_NEAR (forward[size_t (2 * (points - q))], points, tolerance);
        EXPECT_NEAR (a[2 * q + 2], 0, tolerance);
    }

    TYPED_TEST (ComplexFFTTest, ForwardThenBackwardScalesByThePointCount)
    {
        using Sample = TypeParam;

        for (int n = 4; n <= (1 << 16); n *= 2)
        {
            SCOPED_TRACE (n);
            const auto input = randomSignal (n, 7u);
            auto a = convert<Sample> (input);
            DspCollection::complexFFT (n, 1, a.data());
            DspCollection::complexFFT (n, -1, a.data());

            std::vector<long double> expected (input.begin(), input.end());
            for (auto& v : expected)
                v *= n / 2;

            EXPECT_LE (relativeRmsError (a, expected), 2 * rmsTolerance<Sample>());
        }
    }

    TYPED_TEST (ComplexFFTTest, LargeTransformsMatchDirectSumsAtSampledBins)
    {
        // Deep enough for subtrees of several levels in the depth-first walk.
        using Sample = TypeParam;

        for (const int n : { 1 << 15, 1 << 17 })
        {
            const auto input = randomSignal (n, 3u);
            const long long points = n / 2;

            for (const int sign : { 1, -1 })
            {
                SCOPED_TRACE (::testing::Message() << "n = " << n << ", sign = " << sign);
                auto a = convert<Sample> (input);
                DspCollection::complexFFT (n, sign, a.data());

                const TurnTable turns (points);
                std::vector<Sample> sampled;
                std::vector<long double> expected;

                for (long long k = 0; k < points; k += points / 16 + 7)
                {
                    long double re = 0, im = 0;

                    for (long long j = 0; j < points; ++j)
                    {
                        const long double c = turns.cos (j * k), s = sign * turns.sin (j * k);
                        const long double x = input[size_t (2 * j)], y = input[size_t (2 * j + 1)];
                        re += x * c - y * s;
                        im += x * s + y * c;
                    }

                    sampled.insert (sampled.end(), { a[size_t (2 * k)], a[size_t (2 * k + 1)] });
                    expected.insert (expected.end(), { re, im });
                }

                EXPECT_LE (relativeRmsError (sampled, expected), 2 * rmsTolerance<Sample>());
            }
        }
    }

    TYPED_TEST (ComplexFFTTest, CountsThatAreNotPowersOfTwoWriteNothing)
    {
        using Sample = TypeParam;

        for (const int n : { 0, -4, -64, 6, 12, 96, 1000, std::numeric_limits<int>::min() })
        {
            SCOPED_TRACE (n);
            std::vector<Sample> a (16, Sample (1));
            DspCollection::complexFFT (n, 1, a.data());
            DspCollection::complexFFT (n, -1, a.data());
            EXPECT_EQ (a, std::vector<Sample> (16, Sample (1)));
        }
    }
}
