/*
 * Checks an in-place real transform of n samples, in float and in double, where the sign argument
 * picks forward (1) or backward (-1). One weight function defines the packed layout. The forward
 * test sums the input against those weights, and the backward test sums a random spectrum against
 * the same weights transposed. Round trips, small hand-worked arrays and pure tones then pin the
 * scale and slot order without relying on those sums, and the last test covers the lengths that
 * must leave the array as it was.
 */
#include <gtest/gtest.h>

#include "dsp_collection/TransformReference.h"
#include "dsp_collection/transforms/RealFFT.h"

namespace
{
    using namespace TransformReference;

    template <typename Sample>
    class RealFFTTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (RealFFTTest, Precisions);

    /** The weight of sample j in packed position out of the exp (+) spectrum of n samples. */
    long double packedWeight (const TurnTable& turns, int j, int out)
    {
        // Slots 0 and 1 hold the plain sum and the alternating sum. The sine parts of those two
        // frequencies are zero, so n real inputs fit in n slots.
        if (out == 0)
            return 1;

        if (out == 1)
            return j % 2 == 0 ? 1 : -1;

        // From slot 2 on, each frequency k takes an even slot for its cosine sum and the odd slot
        // after it for its sine sum: slots 6 and 7 both belong to k = 3.
        const int k = out / 2;
        return out % 2 == 0 ? turns.cos ((long long) j * k) : turns.sin ((long long) j * k);
    }

    TYPED_TEST (RealFFTTest, ForwardGivesThePackedPositiveExponentSpectrum)
    {
        using Sample = TypeParam;

        for (int n = 2; n <= 4096; n *= 2)
        {
            SCOPED_TRACE (n);
            const auto input = randomSignal (n, unsigned (n) + 1);
            auto a = convert<Sample> (input);
            DspCollection::realFFT (n, 1, a.data());
            const TurnTable turns (n);
            const auto expected = directSum (input, n, [&turns] (int j, int out) { return packedWeight (turns, j, out); });
            EXPECT_LE (relativeRmsError (a, expected), rmsTolerance<Sample>());
        }
    }

    TYPED_TEST (RealFFTTest, BackwardSumsThePackedSpectrumAsCosinesAndSines)
    {
        using Sample = TypeParam;

        for (int n = 2; n <= 4096; n *= 2)
        {
            SCOPED_TRACE (n);
            const auto spectrum = randomSignal (n, unsigned (n) + 2);
            auto a = convert<Sample> (spectrum);
            DspCollection::realFFT (n, -1, a.data());

            // y[j] = R0/2 + (-1)^j Rh/2 + sum (Rk cos + Ik sin): the packed weights transposed.
            const TurnTable turns (n);
            // The summed index is now the packed position and j is the output sample, so the
            // arguments swap roles compared with the forward test.
            const auto expected = directSum (spectrum, n, [&turns] (int out, int j)
            {
                // The halving makes both directions agree on one scale. For n = 2 the spectrum {
                // 8, -2 } gives (8 - 2) / 2 = 3 and (8 + 2) / 2 = 5.
                return out < 2 ? packedWeight (turns, j, out) / 2 : packedWeight (turns, j, out);
            });
            EXPECT_LE (relativeRmsError (a, expected), rmsTolerance<Sample>());
        }
    }

    TYPED_TEST (RealFFTTest, BackwardOfForwardIsHalfTheLengthTimesTheInput)
    {
        using Sample = TypeParam;

        for (int n = 2; n <= (1 << 16); n *= 2)
        {
            SCOPED_TRACE (n);
            const auto input = randomSignal (n, 11u);
            auto a = convert<Sample> (input);
            DspCollection::realFFT (n, 1, a.data());
            DspCollection::realFFT (n, -1, a.data());

            std::vector<long double> expected (input.begin(), input.end());
            // Neither direction divides by the length, so a caller has to scale by 2 / n to get
            // the input back. For n = 2 the factor is 1.
            for (auto& v : expected)
                v *= n / 2;

            // Rounding from two transforms adds up here, hence twice the tolerance of a single
            // one.
            EXPECT_LE (relativeRmsError (a, expected), 2 * rmsTolerance<Sample>());
        }
    }

    TYPED_TEST (RealFFTTest, SmallLengthsAndPureTonesLandWhereThePackingSays)
    {
        using Sample = TypeParam;

        std::vector<Sample> two { 3, 5 };
        DspCollection::realFFT (2, 1, two.data());
        EXPECT_EQ (two, (std::vector<Sample> { 8, -2 }));
        DspCollection::realFFT (2, -1, two.data());
        EXPECT_EQ (two, (std::vector<Sample> { 3, 5 }));

        std::vector<Sample> four { 1, 2, 4, 8 };
        DspCollection::realFFT (4, 1, four.data());
        // Slot 0 is 1 + 2 + 4 + 8 = 15, slot 1 is 1 - 2 + 4 - 8 = -5, slot 2 is 1 - 4 = -3 and
        // slot 3 is 2 - 8 = -6. A negative exponent would turn the last one into 6.
        EXPECT_EQ (four, (std::vector<Sample> { 15, -5, -3, -6 }));

        const int n = 64;
        // The peaks are n / 2 or n high, so the absolute tolerance grows with n as well.
        const double tolerance = n * rmsTolerance<Sample>();

        // 31 is the last frequency with its own pair of slots, 62 and 63; 32 is the alternating
        // signal and lives in slot 1.
        for (const int q : { 1, 5, 31 })
        {
            SCOPED_TRACE (q);
            std::vector<Sample> cosine (n), sine (n), constant (n, Sample (0.5)), alternating (n);

            for (int j = 0; j < n; ++j)
            {
                cosine[size_t (j)] = Sample (cosTurn ((long long) j * q, n));
                sine[size_t (j)] = Sample (sinTurn ((long long) j * q, n));
                alternating[size_t (j)] = j % 2 == 0 ? 1 : -1;
            }

            for (auto* signal : { &cosine, &sine, &constant, &alternating })
                DspCollection::realFFT (n, 1, signal->data());

            for (int i = 0; i < n; ++i)
            {
                // With q = 5 the cosine peaks in slot 10 and the sine in slot 11, both at +32. The
                // constant gives 64 * 0.5 = 32 in slot 0 and the alternating signal 64 in slot 1.
                EXPECT_NEAR (cosine[size_t (i)], i == 2 * q ? n / 2 : 0, tolerance) << i;
                EXPECT_NEAR (sine[size_t (i)], i == 2 * q + 1 ? n / 2 : 0, tolerance) << i;
                EXPECT_NEAR (constant[size_t (i)], i == 0 ? n / 2 : 0, tolerance) << i;
                EXPECT_NEAR (alternating[size_t (i)], i == 1 ? n : 0, tolerance) << i;
            }
        }
    }

    TYPED_TEST (RealFFTTest, LengthsThatAreNotPowersOfTwoOfAtLeastTwoWriteNothing)
    {
        using Sample = TypeParam;

        for (const int n : { 1, 0, -2, -16, 6, 24, 100 })
        {
            SCOPED_TRACE (n);

            for (const int sign : { 1, -1 })
            {
                // Eight values are fewer than 24 or 100, so those lengths have to be turned down
                // before any element is touched.
                std::vector<Sample> a (8, Sample (2));
                DspCollection::realFFT (n, sign, a.data());
                EXPECT_EQ (a, std::vector<Sample> (8, Sample (2)));
            }
        }
    }
}
