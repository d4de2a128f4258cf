/*
 * Tests the in-place cosine and sine transforms for float and double against direct sums, closed
 * forms for two intervals and the rule that applying a transform twice restores the input up to a
 * factor. Double-precision reference signals are converted to the tested type before each call, so
 * both sides see the same data. The cosine transform works on n + 1 values, both ends included,
 * and the sine transform on n values whose first is ignored and returned as 0.
 */
#include <gtest/gtest.h>

#include "dsp_collection/TransformReference.h"
#include "dsp_collection/transforms/SymmetricTransforms.h"

namespace
{
    using namespace TransformReference;

    template <typename Sample>
    class SymmetricTransformsTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (SymmetricTransformsTest, Precisions);

    TYPED_TEST (SymmetricTransformsTest, BothMatchTheirDirectSums)
    {
        using Sample = TypeParam;

        for (int n = 2; n <= 2048; n *= 2)
        {
            SCOPED_TRACE (n);
            // A table of 2n steps per turn makes step j·k the angle 2 pi j k / (2n) = pi j k / n.
            const TurnTable turns (2LL * n);   // angles pi j k / n

            const auto symmetric = randomSignal (n + 1, unsigned (n));
            auto c = convert<Sample> (symmetric);
            DspCollection::symmetricCosineTransform (n, c.data());
            const auto cosineSums = directSum (symmetric, n + 1, [&] (int j, int k) { return turns.cos (1LL * j * k); });
            EXPECT_LE (relativeRmsError (c, cosineSums), 2 * rmsTolerance<Sample>());

            auto antisymmetric = randomSignal (n, unsigned (n) + 9);
            auto s = convert<Sample> (antisymmetric);
            // The tested array gets 123 where the reference gets 0, so any use of that entry would
            // show up as an error.
            s[0] = Sample (123);   // ignored on input
            antisymmetric[0] = 0;
            DspCollection::antisymmetricSineTransform (n, s.data());
            const auto sineSums = directSum (antisymmetric, n, [&] (int j, int k) { return turns.sin (1LL * j * k); });
            EXPECT_EQ (s[0], Sample (0));
            EXPECT_LE (relativeRmsError (s, sineSums), 2 * rmsTolerance<Sample>());
        }
    }

    TYPED_TEST (SymmetricTransformsTest, TwoIntervalsGiveTheClosedForms)
    {
        using Sample = TypeParam;

        std::vector<Sample> cosine { 2, 3, 7 };
        DspCollection::symmetricCosineTransform (2, cosine.data());
        // Both ends count in full: 2 + 3 + 7 = 12, 2 - 7 = -5 and 2 - 3 + 7 = 6. In the sine case
        // the 9 is ignored and 4 sin (pi/2) = 4 remains.
        EXPECT_EQ (cosine, (std::vector<Sample> { 12, -5, 6 }));

        std::vector<Sample> sine { 9, 4 };
        DspCollection::antisymmetricSineTransform (2, sine.data());
        EXPECT_EQ (sine, (std::vector<Sample> { 0, 4 }));
    }

    TYPED_TEST (SymmetricTransformsTest, TransformingTwiceScalesByHalfTheLength)
    {
        using Sample = TypeParam;

        for (int n = 2; n <= (1 << 14); n *= 2)
        {
            SCOPED_TRACE (n);
            const auto input = randomSignal (n + 1, 4u);

            auto c = convert<Sample> (input);
            for (int pass = 0; pass < 2; ++pass)
            {
                // The halving has to be repeated before the second pass too. For n = 2, {2, 3, 7}
                // becomes {1, 3, 3.5}, transforms to {7.5, -2.5, 1.5}, and the second pass returns
                // {2, 3, 7}, the input times n/2 = 1.
                c[0] /= 2;
                c[size_t (n)] /= 2;
                DspCollection::symmetricCosineTransform (n, c.data());
            }

            auto s = convert<Sample> (input);
            // The sine transform has no entry for index n, so the extra value is dropped; its ends
            // count as 0 and need no halving.
            s.pop_back();
            DspCollection::antisymmetricSineTransform (n, s.data());
            DspCollection::antisymmetricSineTransform (n, s.data());

            // Halving the ends before each transform makes it its own inverse up to n/2.
            std::vector<long double> expectedCosine (input.begin(), input.end());
            std::vector<long double> expectedSine (input.begin(), input.end() - 1);
            expectedSine[0] = 0;

            for (auto* expected : { &expectedCosine, &expectedSine })
                for (auto& v : *expected)
                    v *= n / 2;

            EXPECT_LE (relativeRmsError (c, expectedCosine), 2 * rmsTolerance<Sample>());
            EXPECT_LE (relativeRmsError (s, expectedSine), 2 * rmsTolerance<Sample>());
        }
    }

    TYPED_TEST (SymmetricTransformsTest, LengthsThatAreNotPowersOfTwoOfAtLeastTwoWriteNothing)
    {
        using Sample = TypeParam;

        for (const int n : { 1, 0, -2, 6, 10 })
        {
            SCOPED_TRACE (n);
            // Twelve values cover the 11 that n = 10 would use, so a wrong write lands inside the
            // buffer and is seen by the comparison.
            std::vector<Sample> c (12, Sample (3)), s (12, Sample (3));
            DspCollection::symmetricCosineTransform (n, c.data());
            DspCollection::antisymmetricSineTransform (n, s.data());
            EXPECT_EQ (c, std::vector<Sample> (12, Sample (3)));
            EXPECT_EQ (s, std::vector<Sample> (12, Sample (3)));
        }
    }
}
