/*
 * Checks in-place cosine and sine transforms in float and double. Random signals go through the
 * routine as a rounded copy while the double original feeds a slow direct sum, and the two are
 * compared by relative RMS error. Further tests pin down the length-two formulas, the scaling that
 * makes one type undo the other, inputs whose spectrum is known, and lengths that must be refused.
 * The sign argument selects the transform type throughout, so negating it switches to the inverse
 * partner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp_collection/TransformReference.h"
#include "dsp_collection/transforms/CosineSineTransforms.h"

namespace
{
    using namespace TransformReference;

    // Empty fixture that only carries the sample type, so each test body below is compiled and run
    // once for float and once for double.
    template <typename Sample>
    class CosineSineTransformsTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (CosineSineTransformsTest, Precisions);

    // The two values must stay negatives of each other: the round-trip test reaches the second
    // transform by passing -first.
    constexpr int typeII = -1;
    constexpr int typeIII = 1;

    enum class Family { cosine, sine };

    // Overwrites the n values at a with their transform, so callers keep their own copy of the
    // input when they still need it.
    template <typename Sample>
    void transform (Family family, int n, int sign, Sample* a)
    {
        if (family == Family::cosine)
            DspCollection::discreteCosineTransform (n, sign, a);
        else
            DspCollection::discreteSineTransform (n, sign, a);
    }

    /** The four transforms as direct sums over exact angles; angles are counted in quarters of
        pi / n, so one table of period 4n serves them all. The sine transforms keep the S[n] term in
        position 0, as the routines do. */
    std::vector<long double> reference (Family family, int sign, const std::vector<double>& x)
    {
        const int n = int (x.size());
        // A full turn is 4n table steps, so one step is pi / (2n). For n = 2 a step is 45 degrees,
        // and the half-sample offsets of both types become the odd integers 2j + 1 or 2k + 1.
        const TurnTable turns (4LL * n);

        if (family == Family::cosine)
            return directSum (x, n, [&] (int j, int k)
            {
                // Type III is type II with the roles of input and output index exchanged. Its a[0]
                // enters with full weight: for n = 2 the first output is a[0] + a[1] cos 45.
                return sign < 0 ? turns.cos ((2LL * j + 1) * k) : turns.cos (1LL * j * (2 * k + 1));
            });

        if (sign < 0)
            return directSum (x, n, [&] (int j, int position)
            {
                // Sine outputs run from k = 1 to n, since k = 0 would be identically zero. The k =
                // n term sits in position 0, and its factors alternate between 1 and -1, giving
                // a[0] - a[1] for n = 2.
                const int k = position == 0 ? n : position;
                return turns.sin ((2LL * j + 1) * k);
            });

        return directSum (x, n, [&] (int position, int k)
        {
            // Here the relocated term is on the input side: position 0 is weighted as j = n, which
            // for n = 2 contributes +a[0] to the first output and -a[0] to the second.
            const int j = position == 0 ? n : position;
            return turns.sin (1LL * j * (2 * k + 1));
        });
    }

    TYPED_TEST (CosineSineTransformsTest, EveryTypeMatchesItsDirectSum)
    {
        using Sample = TypeParam;

        for (const auto family : { Family::cosine, Family::sine })
            for (const int sign : { typeII, typeIII })
                for (int n = 2; n <= 2048; n *= 2)
                {
                    SCOPED_TRACE (::testing::Message() << (family == Family::cosine ? "cosine" : "sine")
                                                       << ", sign " << sign << ", n = " << n);
                    const auto input = randomSignal (n, unsigned (3 * n));
                    auto a = convert<Sample> (input);
                    transform (family, n, sign, a.data());
                    EXPECT_LE (relativeRmsError (a, reference (family, sign, input)), 2 * rmsTolerance<Sample>());
                }
    }

    TYPED_TEST (CosineSineTransformsTest, TwoValuesGiveTheClosedForms)
    {
        using Sample = TypeParam;
        const Sample a0 = 3, a1 = 5;
        const Sample r = Sample (std::sqrt (0.5));

        struct Case { Family family; int sign; Sample first, second; };
        // With 3 and 5 the rows are (8, -2r), (3 + 5r, 3 - 5r), (-2, 8r) and (3 + 5r, 5r - 3).
        const Case cases[] = {
            { Family::cosine, typeII, a0 + a1, (a0 - a1) * r },
            { Family::cosine, typeIII, a0 + a1 * r, a0 - a1 * r },
            { Family::sine, typeII, a0 - a1, (a0 + a1) * r },
            { Family::sine, typeIII, a0 + a1 * r, a1 * r - a0 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (::testing::Message() << (c.family == Family::cosine ? "cosine" : "sine") << ", sign " << c.sign);
            std::vector<Sample> a { a0, a1 };
            transform (c.family, 2, c.sign, a.data());
            // Compared exactly, so the length-two path has to round just as the expressions in the
            // table do; reordering its arithmetic can fail here.
            EXPECT_EQ (a[0], c.first);
            EXPECT_EQ (a[1], c.second);
        }
    }

    TYPED_TEST (CosineSineTransformsTest, TheInversionRecipesReturnTheInput)
    {
        using Sample = TypeParam;

        for (const auto family : { Family::cosine, Family::sine })
            for (const int first : { typeII, typeIII })
                for (int n = 2; n <= (1 << 14); n *= 2)
                {
                    SCOPED_TRACE (::testing::Message() << (family == Family::cosine ? "cosine" : "sine")
                                                       << ", first sign " << first << ", n = " << n);
                    const auto input = randomSignal (n, 5u);
                    auto a = convert<Sample> (input);
                    transform (family, n, first, a.data());

                    // Type III counts position 0 fully where the inverse needs half of it, so the
                    // halving belongs between the transforms. Cosine of (3, 5): 8 and -2r, halved
                    // to 4 and -2r, then 4 - 1 = 3 and 4 + 1 = 5.
                    if (first == typeII)
                        a[0] /= 2;

                    transform (family, n, -first, a.data());

                    // In the other order the surplus appears in the final result: (3 + 5r, 3 - 5r)
                    // returns as (6, 5), and only the 6 is halved.
                    if (first == typeIII)
                        a[0] /= 2;

                    // The factor 2 / n is a power of two for these lengths, so the scaling itself
                    // adds no rounding error.
                    for (auto& v : a)
                        v *= Sample (2) / Sample (n);

                    EXPECT_LE (relativeRmsError (a, std::vector<long double> (input.begin(), input.end())),
                               2 * rmsTolerance<Sample>());
                }
    }

    TYPED_TEST (CosineSineTransformsTest, SpecialInputsConcentrateAsExpected)
    {
        using Sample = TypeParam;
        const int n = 32;
        // The bound is absolute and grows with n because the largest expected outputs are sums
        // over all n inputs.
        const double tolerance = n * rmsTolerance<Sample>();

        std::vector<Sample> constant (n, Sample (0.25)), impulse (n, 0), alternating (n);
        impulse[0] = 1;

        // This is the k = n sine of type II sampled at the inputs, so everything should gather in
        // position 0 with the value 32.
        for (int j = 0; j < n; ++j)
            alternating[size_t (j)] = j % 2 == 0 ? 1 : -1;

        DspCollection::discreteCosineTransform (n, typeII, constant.data());
        DspCollection::discreteCosineTransform (n, typeIII, impulse.data());
        DspCollection::discreteSineTransform (n, typeII, alternating.data());

        for (int k = 0; k < n; ++k)
        {
            EXPECT_NEAR (constant[size_t (k)], k == 0 ? n * 0.25 : 0, tolerance) << k;
            EXPECT_NEAR (impulse[size_t (k)], 1, tolerance) << k;
            EXPECT_NEAR (alternating[size_t (k)], k == 0 ? n : 0, tolerance) << k;
        }
    }

    TYPED_TEST (CosineSineTransformsTest, LengthsThatAreNotPowersOfTwoOfAtLeastTwoWriteNothing)
    {
        using Sample = TypeParam;

        for (const auto family : { Family::cosine, Family::sine })
            for (const int n : { 1, 0, -8, 12, 48 })
                for (const int sign : { typeII, typeIII })
                {
                    SCOPED_TRACE (n);
                    // Lengths 12 and 48 exceed these 8 values, so the length must be rejected
                    // before the data is touched.
                    std::vector<Sample> a (8, Sample (-1));
                    transform (family, n, sign, a.data());
                    EXPECT_EQ (a, std::vector<Sample> (8, Sample (-1)));
                }
    }
}
