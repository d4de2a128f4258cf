/*
 * Checks scalar math helpers against the standard library, exact special values and known roots.
 * The inverse hyperbolic test is instantiated for float and double, so one body covers both
 * precisions. The bisection test passes plain functions with an opaque context pointer and an
 * integer, which lets it count evaluations while the integer sets where the root lies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "dsp_collection/mathematics/BisectRoot.h"
#include "dsp_collection/mathematics/InverseHyperbolic.h"
#include "dsp_collection/mathematics/SingleBitIndex.h"

namespace
{
    using namespace DspCollection;

    template <typename Real>
    class InverseHyperbolicTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (InverseHyperbolicTest, Precisions);

    TYPED_TEST (InverseHyperbolicTest, AgainstTheLibrary)
    {
        using R = TypeParam;
        // Results near 1 carry the rounding of their own type, so the bound follows the size of R;
        // the checks on arcSinh and arcCosh also scale it by 1 plus the expected value, making it
        // relative for large results.
        const double tolerance = sizeof (R) == sizeof (double) ? 1e-15 : 1e-6;

        for (const double x : { 0.0, 0.5, 1.5, 3.0, 20.0 })
        {
            EXPECT_NEAR (arcSinh (R (x)), std::asinh (x), tolerance * (1 + std::asinh (x))) << x;

            if (x >= 1.0)
            {
                EXPECT_NEAR (arcCosh (R (x)), std::acosh (x), tolerance * (1 + std::acosh (x))) << x;
            }

            if (x < 1.0)
            {
                EXPECT_NEAR (arcTanh (R (x)), std::atanh (x), tolerance) << x;
            }
        }

        EXPECT_NEAR (arcTanh (R (0.5)), 0.5493061443340549, tolerance);
        EXPECT_EQ (arcSinh (R (0)), R (0));
        EXPECT_EQ (arcCosh (R (1)), R (0));
        EXPECT_TRUE (std::isnan (arcCosh (R (0.5))));
        EXPECT_EQ (arcTanh (R (1)), INFINITY);
        EXPECT_EQ (arcTanh (R (-1)), -INFINITY);
        EXPECT_TRUE (std::isnan (arcTanh (R (2))));
    }

    TEST (SingleBitIndexTest, EveryPowerOfTwo)
    {
        for (int k = 0; k < 32; ++k)
            EXPECT_EQ (singleBitIndex (std::uint32_t (1) << k), k);

        // An argument of 0 has no bit set and gives 0, the same answer as for 1, so a caller must
        // tell these two apart beforehand.
        EXPECT_EQ (singleBitIndex (0), 0);
    }

    struct Calls
    {
        int count = 0;
    };

    float increasing (float x, void* context, int argument)
    {
        ++static_cast<Calls*> (context)->count;
        // The root lies at argument / 10, so the argument 3 used below puts it at 0.3.
        return x - static_cast<float> (argument) * 0.1f;
    }

    float decreasing (float x, void*, int) { return 0.3f - x; }

    TEST (BisectRootTest, BracketsInEitherOrder)
    {
        Calls calls;
        EXPECT_NEAR (bisectRoot (increasing, &calls, 3, 1.0f, 0.0f, 1e-6f), 0.3f, 1e-6f);
        EXPECT_NEAR (bisectRoot (increasing, &calls, 3, 0.0f, 1.0f, 1e-6f), 0.3f, 1e-6f);
        // The counter runs on over both searches. Halving a bracket of width 1 down to 1e-6 takes
        // about 20 steps, since 2^20 is 1048576.
        EXPECT_GT (calls.count, 20);

        // Decreasing: the ends come out reversed, one evaluation and the midpoint.
        EXPECT_EQ (bisectRoot (decreasing, nullptr, 0, 0.0f, 1.0f, 1e-6f), 0.5f);

        // A tolerance of 0 or below ends at float resolution instead of looping.
        for (const float tolerance : { 0.0f, -1.0f })
            EXPECT_NEAR (bisectRoot (increasing, &calls, 3, 0.0f, 1.0f, tolerance), 0.3f, 1e-7f);
    }
}
