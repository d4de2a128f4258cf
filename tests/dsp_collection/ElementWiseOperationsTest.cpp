/*
 * Checks arithmetic, comparison, sign and movement routines that work on float arrays in place,
 * element by element. The first array is both input and result, so expected values build up over
 * successive calls. Special attention goes to NaN, signed zeros and infinities, to arrays that
 * overlap, and to counts that must have no effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dsp_collection/arrays/ElementWiseOperations.h"

namespace
{
    using namespace DspCollection;

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    TEST (ElementWiseOperationsTest, ComparisonsResolveNaNToTheSecondChoice)
    {
        struct Case { float x, y, max, min; };
        // A comparison with NaN is false, so the choice falls to y: NaN against 4 gives 4, but 4
        // against NaN gives NaN. Exchanging the operands would change these results.
        const Case cases[] = { { 1, 2, 2, 1 }, { 3, -1, 3, -1 }, { nan, 4, 4, 4 }, { 4, nan, nan, nan } };

        for (const auto& c : cases)
        {
            float x = c.x;
            vectorMax (&x, &c.y, 1);
            EXPECT_TRUE (x == c.max || (std::isnan (x) && std::isnan (c.max))) << c.x << " " << c.y;
            x = c.x;
            vectorMin (&x, &c.y, 1);
            EXPECT_TRUE (x == c.min || (std::isnan (x) && std::isnan (c.min))) << c.x << " " << c.y;
        }

        std::vector<float> clamped { 2, -3, 0.5f, nan, infinity, -infinity };
        // The upper bound is passed before the lower one and also applied first. NaN therefore
        // becomes 1 in the upper step and stays there; applying the lower bound first would make
        // it -1.
        vectorClamp (clamped.data(), 6, 1.0f, -1.0f);
        EXPECT_EQ (clamped, (std::vector<float> { 1, -1, 0.5f, 1, 1, -1 }));

        std::vector<float> inverted { 2, -3, 0.5f, nan };
        // For 2 the upper step gives -1 and the lower step then raises it to 1, so the bound
        // applied last wins.
        vectorClamp (inverted.data(), 4, -1.0f, 1.0f);   // lo above hi: everything becomes lo
        EXPECT_EQ (inverted, (std::vector<float> (4, 1.0f)));
    }

    TEST (ElementWiseOperationsTest, ReplaceSmallKeepsValuesAwayFromZeroWithTheirSign)
    {
        std::vector<float> x { 0.0f, -0.0f, -1e-12f, 1e-12f, 0.5f, -0.5f, nan };
        // Negative zero is not less than zero and takes the positive replacement, whereas -1e-12
        // keeps its sign. NaN fails the magnitude comparison and passes through.
        vectorReplaceSmall (x.data(), 1e-9f, 1e-9f, 7);
        EXPECT_EQ (x[0], 1e-9f);
        EXPECT_EQ (x[1], 1e-9f);
        EXPECT_EQ (x[2], -1e-9f);
        EXPECT_EQ (x[3], 1e-9f);
        EXPECT_EQ (x[4], 0.5f);
        EXPECT_EQ (x[5], -0.5f);
        EXPECT_TRUE (std::isnan (x[6]));
    }

    TEST (ElementWiseOperationsTest, SignBitOperationsWorkOnZerosAndNaN)
    {
        std::vector<float> sign { 0.0f, -0.0f, 3.0f, -infinity, nan, -nan };
        vectorSign (sign.data(), 6);
        // The result follows the sign bit, not a comparison with zero. The sign of a quiet NaN is
        // not fixed by the language, so the expectation is read from the constant itself.
        EXPECT_EQ (sign, (std::vector<float> { 1, -1, 1, -1, std::signbit (nan) ? -1.0f : 1.0f, std::signbit (-nan) ? -1.0f : 1.0f }));

        std::vector<float> magnitude { -0.0f, -2.0f, -nan };
        vectorAbs (magnitude.data(), 3);
        // -0 and 0 compare equal, so only the sign bit can show that it was cleared.
        EXPECT_FALSE (std::signbit (magnitude[0]));
        EXPECT_EQ (magnitude[1], 2.0f);
        EXPECT_FALSE (std::signbit (magnitude[2]));

        std::vector<float> reciprocal { 0.0f, -0.0f, 4.0f };
        vectorReciprocal (reciprocal.data(), 3);
        EXPECT_EQ (reciprocal, (std::vector<float> { infinity, -infinity, 0.25f }));

        std::vector<float> roots { 4.0f, -1.0f };
        vectorSqrt (roots.data(), 2);
        EXPECT_EQ (roots[0], 2.0f);
        EXPECT_TRUE (std::isnan (roots[1]));
    }

    TEST (ElementWiseOperationsTest, ElementsAreProcessedInIndexOrderOverSharedStorage)
    {
        // y one element behind x: each addition sees the sum just written.
        std::vector<float> running { 1, 2, 3, 4, 5 };
        // The sums run 2 + 1, 3 + 3, 4 + 6, 5 + 10. Loading several elements before storing would
        // give 3, 5, 7, 9 instead, so a block-wise version must respect this overlap.
        vectorAdd (running.data() + 1, running.data(), 4);
        EXPECT_EQ (running, (std::vector<float> { 1, 3, 6, 10, 15 }));

        std::vector<float> squares { 1, -2, 3 };
        vectorMultiply (squares.data(), squares.data(), 3);
        EXPECT_EQ (squares, (std::vector<float> { 1, 4, 9 }));
    }

    TEST (ElementWiseOperationsTest, ArithmeticAndMovesMatchTheirDefinitions)
    {
        std::vector<float> x { 1, 2, 3, 4, 5 };
        const std::vector<float> y { 5, 4, 3, 2, 1 };

        // Adds 2y to x: 1 + 10 = 11 down to 5 + 2 = 7. Subtracting y then levels all five at 6,
        // and the scalar steps go 3, 4, 3.5; every intermediate value is exact in float.
        vectorMultiplyAdd (x.data(), y.data(), 2.0f, 5);
        EXPECT_EQ (x, (std::vector<float> { 11, 10, 9, 8, 7 }));
        vectorSubtract (x.data(), y.data(), 5);
        vectorScale (x.data(), 0.5f, 5);
        vectorAddScalar (x.data(), 1.0f, 5);
        vectorSubtractScalar (x.data(), 0.5f, 5);
        EXPECT_EQ (x, (std::vector<float> { 3.5f, 3.5f, 3.5f, 3.5f, 3.5f }));

        std::vector<float> odd { 1, 2, 3, 4, 5 };
        // An odd length leaves the middle element in place.
        vectorReverse (odd.data(), 5);
        EXPECT_EQ (odd, (std::vector<float> { 5, 4, 3, 2, 1 }));

        std::vector<float> other (5, 0.0f);
        // The swap leaves zeros in odd, so the copy after it has something to restore.
        vectorSwap (odd.data(), other.data(), 5);
        EXPECT_EQ (other, (std::vector<float> { 5, 4, 3, 2, 1 }));
        vectorCopy (odd.data(), other.data(), 5);
        EXPECT_EQ (odd, other);

        std::vector<float> z { 1, 2, 3, -4 };
        // Only the imaginary parts, at odd indices, change sign.
        complexConjugate (z.data(), 2);
        EXPECT_EQ (z, (std::vector<float> { 1, -2, 3, 4 }));

        std::vector<float> angles { 0.5f, -2.0f };
        auto sines = angles, cosines = angles, exps = angles;
        vectorSin (sines.data(), 2);
        vectorCos (cosines.data(), 2);
        vectorExp (exps.data(), 2);

        for (int i = 0; i < 2; ++i)
        {
            // The reference is computed in double from the same float angle, so the bound covers
            // only the error of the float result. The exponential gets a wider one because exp
            // (0.5) is about 1.65, where floats lie twice as far apart as just below 1.
            EXPECT_NEAR (sines[size_t (i)], std::sin (double (angles[size_t (i)])), 1e-7);
            EXPECT_NEAR (cosines[size_t (i)], std::cos (double (angles[size_t (i)])), 1e-7);
            EXPECT_NEAR (exps[size_t (i)], std::exp (double (angles[size_t (i)])), 2e-7);
        }
    }

    TEST (ElementWiseOperationsTest, CountsOfZeroOrLessWriteNothing)
    {
        std::vector<float> x { 1, 2 };
        const std::vector<float> y { 7, 7 };

        for (const int n : { 0, -3 })
        {
            vectorFill (x.data(), 9.0f, n);
            vectorAdd (x.data(), y.data(), n);
            vectorClamp (x.data(), n, 0.0f, 0.0f);
            vectorReverse (x.data(), n);
            vectorCopy (x.data(), y.data(), n);
            // y is a const object, so this cast is valid only as long as the swap writes nothing
            // for these counts.
            vectorSwap (x.data(), const_cast<float*> (y.data()), n);
        }

        EXPECT_EQ (x, (std::vector<float> { 1, 2 }));
    }
}
