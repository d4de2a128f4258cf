/*
 * Checks the matrix routines: LU factors and determinants, layout changes, products and linear
 * solves. Matrices are flat float arrays in row order. Expected values are small cases worked by
 * hand or long double loops written out in the tests, with random matrices covering the sizes
 * between. The solver and the determinant share one convention: 0 stands for a singular matrix,
 * but a regular matrix whose determinant underflows is still solved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/mathematics/LinearSolve.h"
#include "dsp_collection/mathematics/MatrixArithmetic.h"
#include "dsp_collection/mathematics/MatrixLayout.h"
#include "dsp_collection/mathematics/MatrixLuDecomposition.h"
#include "dsp_collection/RandomArrays.h"

namespace
{
    using namespace DspCollection;
    using Matrix = std::vector<float>;

    // Entry (i, i) of an n x n matrix in row order is at i * n + i; with value 1 the result is the
    // identity.
    Matrix diagonal (int n, float value)
    {
        Matrix m (static_cast<size_t> (n * n), 0.0f);

        for (int i = 0; i < n; ++i)
            m[static_cast<size_t> (i * n + i)] = value;

        return m;
    }

    /** X with A X = B by Gaussian elimination with partial pivoting in long double. */
    std::vector<long double> directSolution (const Matrix& a, const Matrix& b, int n, int q)
    {
        // Working copies in long double, so a and b stay as the test made them. Row r of the q
        // right sides starts at r * q.
        std::vector<long double> m (a.begin(), a.end()), x (b.begin(), b.end());

        for (int i = 0; i < n; ++i)
        {
            int best = i;

            for (int r = i + 1; r < n; ++r)
                if (std::fabs (m[static_cast<size_t> (r * n + i)]) > std::fabs (m[static_cast<size_t> (best * n + i)]))
                    best = r;

            for (int c = 0; c < n; ++c)
                std::swap (m[static_cast<size_t> (i * n + c)], m[static_cast<size_t> (best * n + c)]);

            // The right sides follow the row exchange, otherwise they would no longer match their
            // equations.
            for (int c = 0; c < q; ++c)
                std::swap (x[static_cast<size_t> (i * q + c)], x[static_cast<size_t> (best * q + c)]);

            // Column i is cleared above and below the diagonal, so the final division by the
            // diagonal finishes the solution without back substitution. The matrix has to be
            // regular, as no pivot is tested for zero.
            for (int r = 0; r < n; ++r)
            {
                if (r == i)
                    continue;

                const long double f = m[static_cast<size_t> (r * n + i)] / m[static_cast<size_t> (i * n + i)];

                for (int c = 0; c < n; ++c)
                    m[static_cast<size_t> (r * n + c)] -= f * m[static_cast<size_t> (i * n + c)];

                for (int c = 0; c < q; ++c)
                    x[static_cast<size_t> (r * q + c)] -= f * x[static_cast<size_t> (i * q + c)];
            }
        }

        for (int r = 0; r < n; ++r)
            for (int c = 0; c < q; ++c)
                x[static_cast<size_t> (r * q + c)] /= m[static_cast<size_t> (r * n + r)];

        return x;
    }

    TEST (MatrixLuTest, DecomposesWithScaledPivoting)
    {
        Matrix a { 1, 2, 3, 4 };
        int pivots[2] = { -1, -1 };
        // Scaled by their largest entries, the rows offer 1 / 2 and 3 / 4 in column 0, so row 1
        // becomes the pivot row. The factors replace the matrix: 3 and 4 on top, the multiplier 1
        // / 3 below, and 2 - 4 / 3 = 2 / 3 as the last pivot. The one exchange gives the sign: -(3
        // * 2 / 3) = -2.
        const float determinant = matrixLuDecompose (a.data(), 2, pivots);
        EXPECT_NEAR (determinant, -2.0f, 2e-6f);
        EXPECT_EQ (pivots[0], 1);
        EXPECT_EQ (pivots[1], 1);
        EXPECT_FLOAT_EQ (a[0], 3.0f);
        EXPECT_FLOAT_EQ (a[1], 4.0f);
        EXPECT_FLOAT_EQ (a[2], 1.0f / 3.0f);
        EXPECT_NEAR (a[3], 2.0f / 3.0f, 1e-6f);

        struct Case { Matrix m; int n; float expected; };

        // The cases are a matrix that needs a row exchange, a singular one, a diagonal one with 2
        // * 3 * 4 = 24, and the empty matrix, whose determinant is the empty product 1.
        for (const auto& c : { Case { { 0, 1, 1, 0 }, 2, -1.0f }, Case { { 1, 2, 2, 4 }, 2, 0.0f },
                               Case { { 2, 0, 0, 0, 3, 0, 0, 0, 4 }, 3, 24.0f }, Case { {}, 0, 1.0f } })
        {
            const Matrix before = c.m;
            EXPECT_FLOAT_EQ (matrixDeterminant (c.m.data(), c.n), c.expected);
            EXPECT_EQ (c.m, before);
        }

        Matrix scaled = diagonal (3, 1.0f);
        int identityPivots[3];
        matrixLuDecompose (scaled.data(), 3, identityPivots);
        // A step without an exchange records its own row, so pivot i is i.
        EXPECT_EQ (std::vector<int> (identityPivots, identityPivots + 3), (std::vector<int> { 0, 1, 2 }));
    }

    TEST (MatrixLuTest, RunningDeterminantUnderflowReportsZeroButFactorsStayUsable)
    {
        // 0.01^18 = 1e-36 is still a normal float, while 0.01^19 = 1e-38 lies below the smallest
        // one, about 1.18e-38, and is reported as 0.
        EXPECT_NEAR (matrixDeterminant (diagonal (18, 0.01f).data(), 18), 1e-36f, 1e-41f);
        EXPECT_EQ (matrixDeterminant (diagonal (19, 0.01f).data(), 19), 0.0f);

        Matrix a = diagonal (19, 0.01f);
        // The pivot array is optional. The separate regular flag is what tells an underflowed
        // determinant from a singular matrix.
        const LuOutcome outcome = matrixLuFactorise (a.data(), 19, nullptr);
        EXPECT_EQ (outcome.determinant, 0.0f);
        EXPECT_TRUE (outcome.regular);
        // A diagonal matrix is its own factorisation, with no multipliers below the diagonal.
        EXPECT_EQ (a, diagonal (19, 0.01f));
    }

    TEST (MatrixLuTest, RandomDeterminantsAgainstLongDouble)
    {
        for (int n = 1; n <= 7; ++n)
        {
            const Matrix a = RandomArrays::randomFloats (n * n, static_cast<unsigned> (n));
            std::vector<long double> m (a.begin(), a.end());
            long double expected = 1;

            for (int i = 0; i < n; ++i)
            {
                int best = i;

                for (int r = i + 1; r < n; ++r)
                    if (std::fabs (m[static_cast<size_t> (r * n + i)]) > std::fabs (m[static_cast<size_t> (best * n + i)]))
                        best = r;

                if (best != i)
                {
                    // Each row exchange reverses the sign of the determinant.
                    expected = -expected;

                    for (int c = 0; c < n; ++c)
                        std::swap (m[static_cast<size_t> (i * n + c)], m[static_cast<size_t> (best * n + c)]);
                }

                // The determinant is the product of the pivots, taken once the exchange has put
                // the pivot in place.
                expected *= m[static_cast<size_t> (i * n + i)];

                for (int r = i + 1; r < n; ++r)
                {
                    const long double f = m[static_cast<size_t> (r * n + i)] / m[static_cast<size_t> (i * n + i)];

                    // Columns left of i are not read again, so the elimination can start at i.
                    for (int c = i; c < n; ++c)
                        m[static_cast<size_t> (r * n + c)] -= f * m[static_cast<size_t> (i * n + c)];
                }
            }

            // The bound is absolute for small determinants and relative for large ones.
            EXPECT_NEAR (matrixDeterminant (a.data(), n), static_cast<double> (expected), 1e-5 * (1 + std::fabs (expected))) << n;
        }
    }

    TEST (MatrixLayoutTest, TraceTransposeIdentity)
    {
        const Matrix square { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
        EXPECT_EQ (matrixTrace (square.data(), 3), 15.0f);
        EXPECT_EQ (matrixTrace (nullptr, 0), 0.0f);

        Matrix rectangular { 1, 2, 3, 4, 5, 6 };
        // The transpose is done in place: entry (r, c) moves from r * 3 + c to c * 2 + r, so the 2
        // at index 1 goes to index 2. Calling it again with rows and columns exchanged restores
        // the matrix.
        matrixTranspose (rectangular.data(), 2, 3);
        EXPECT_EQ (rectangular, (Matrix { 1, 4, 2, 5, 3, 6 }));
        matrixTranspose (rectangular.data(), 3, 2);
        EXPECT_EQ (rectangular, (Matrix { 1, 2, 3, 4, 5, 6 }));

        Matrix transposed = square;
        matrixTranspose (transposed.data(), 3, 3);
        EXPECT_EQ (transposed, (Matrix { 1, 4, 7, 2, 5, 8, 3, 6, 9 }));

        // The 7s prove that the zeros off the diagonal are written too.
        Matrix identity (9, 7.0f);
        matrixSetIdentity (identity.data(), 3);
        EXPECT_EQ (identity, diagonal (3, 1.0f));
        // A null pointer is accepted when there are no elements to touch.
        matrixSetIdentity (nullptr, 0);
        matrixTranspose (nullptr, 0, 5);
    }

    TEST (MatrixArithmeticTest, ElementWiseAndProducts)
    {
        Matrix a { 1, 2, 3, 4 };
        const Matrix b { 10, 20, 30, 40 };
        matrixAdd (a.data(), b.data(), 2, 2);
        EXPECT_EQ (a, (Matrix { 11, 22, 33, 44 }));
        // Subtracting b brings back 1 to 4, which the scaling then doubles.
        matrixSubtract (a.data(), b.data(), 2, 2);
        matrixScale (a.data(), 2.0f, 2, 2);
        EXPECT_EQ (a, (Matrix { 2, 4, 6, 8 }));
        // With zero rows or zero columns nothing may change; a stray scaling by 0 would show at
        // once.
        matrixScale (a.data(), 0.0f, 0, 2);
        matrixAdd (a.data(), b.data(), 2, 0);
        EXPECT_EQ (a, (Matrix { 2, 4, 6, 8 }));

        const Matrix m { 1, 2, 3, 4 };
        const std::vector<float> ones { 1, 1 };
        std::vector<float> y (2, -1);
        // Multiplying by ones gives the row sums 3 and 7 from the right, and the column sums 4 and
        // 6 from the left.
        matrixVectorMultiply (y.data(), m.data(), ones.data(), 2, 2);
        EXPECT_EQ (y, (std::vector<float> { 3, 7 }));
        vectorMatrixMultiply (y.data(), m.data(), ones.data(), 2, 2);
        EXPECT_EQ (y, (std::vector<float> { 4, 6 }));
        // With no columns each result is an empty sum, so y is set to 0 rather than left alone.
        matrixVectorMultiply (y.data(), m.data(), ones.data(), 2, 0);
        EXPECT_EQ (y, (std::vector<float> { 0, 0 }));
        // y already holds zeros, so it is refilled to make the next write visible.
        y = { -1, -1 };
        vectorMatrixMultiply (y.data(), m.data(), ones.data(), 0, 2);
        EXPECT_EQ (y, (std::vector<float> { 0, 0 }));

        const Matrix left { 1, 2, 3, 4, 5, 6 }, right { 7, 8, 9, 10, 11, 12 };
        Matrix product (4);
        // The first entry is 1 * 7 + 2 * 9 + 3 * 11 = 58.
        matrixMultiply (product.data(), left.data(), right.data(), 2, 3, 2);
        EXPECT_EQ (product, (Matrix { 58, 64, 139, 154 }));
    }

    TEST (MatrixArithmeticTest, ProductsOfEveryShapeAgainstLongDouble)
    {
        // 1 to 7 rows and columns cover the four-row (four-column) passes and every remainder.
        for (int m = 1; m <= 7; ++m)
            for (int k = 1; k <= 3; ++k)
                for (int p = 1; p <= 6; ++p)
                {
                    const Matrix a = RandomArrays::randomFloats (m * k, static_cast<unsigned> (m * 100 + k));
                    const Matrix b = RandomArrays::randomFloats (k * p, static_cast<unsigned> (p * 100 + k + 7));
                    Matrix y (static_cast<size_t> (m * p));
                    matrixMultiply (y.data(), a.data(), b.data(), m, k, p);

                    for (int r = 0; r < m; ++r)
                        for (int c = 0; c < p; ++c)
                        {
                            long double expected = 0;

                            for (int i = 0; i < k; ++i)
                                expected += static_cast<long double> (a[static_cast<size_t> (r * k + i)]) * b[static_cast<size_t> (i * p + c)];

                            EXPECT_NEAR (y[static_cast<size_t> (r * p + c)], static_cast<double> (expected), 1e-6);
                        }

                    std::vector<float> left (static_cast<size_t> (k));
                    // The vector is generated again below with the same length and seed, and the
                    // comparison relies on both calls giving the same values.
                    vectorMatrixMultiply (left.data(), a.data(), RandomArrays::randomFloats (m, 3).data(), m, k);
                    const auto x = RandomArrays::randomFloats (m, 3);

                    for (int c = 0; c < k; ++c)
                    {
                        long double expected = 0;

                        for (int r = 0; r < m; ++r)
                            expected += static_cast<long double> (x[static_cast<size_t> (r)]) * a[static_cast<size_t> (r * k + c)];

                        EXPECT_NEAR (left[static_cast<size_t> (c)], static_cast<double> (expected), 1e-6);
                    }
                }
    }

    TEST (LinearSolveTest, WorkedSystems)
    {
        const Matrix a { 2, 1, 1, 3 };
        Matrix b { 3, 5 };
        // The determinant is 2 * 3 - 1 * 1 = 5, and the solution is (3 * 3 - 5) / 5 = 0.8 and (2 *
        // 5 - 3) / 5 = 1.4. The solution replaces b, while a is left unchanged.
        EXPECT_FLOAT_EQ (solveLinearSystem (b.data(), a.data(), 2, 1), 5.0f);
        EXPECT_NEAR (b[0], 0.8f, 1e-6f);
        EXPECT_NEAR (b[1], 1.4f, 1e-6f);
        EXPECT_EQ (a, (Matrix { 2, 1, 1, 3 }));

        // The zero in the first pivot position forces a row exchange, which accounts for the
        // determinant of -1.
        const Matrix exchange { 0, 1, 1, 0 };
        b = { 2, 3 };
        EXPECT_FLOAT_EQ (solveLinearSystem (b.data(), exchange.data(), 2, 1), -1.0f);
        EXPECT_EQ (b, (Matrix { 3, 2 }));

        const Matrix singular { 1, 2, 2, 4 };
        b = { 2, 3 };
        EXPECT_EQ (solveLinearSystem (b.data(), singular.data(), 2, 1), 0.0f);
        // A singular matrix leaves the right side as it was, so the caller still has it after a
        // return of 0.
        EXPECT_EQ (b, (Matrix { 2, 3 }));
        EXPECT_EQ (singular, (Matrix { 1, 2, 2, 4 }));

        // Without right sides the call still returns the determinant, and for order 0 that is the
        // empty product 1.
        EXPECT_FLOAT_EQ (solveLinearSystem (b.data(), a.data(), 2, 0), 5.0f);
        EXPECT_EQ (solveLinearSystem (b.data(), a.data(), 0, 1), 1.0f);
    }

    TEST (LinearSolveTest, RandomSystemsAgainstDirectSolution)
    {
        for (int n = 1; n <= 8; ++n)
        {
            const int q = 3;
            const Matrix a = RandomArrays::randomFloats (n * n, static_cast<unsigned> (40 + n));
            Matrix b = RandomArrays::randomFloats (n * q, static_cast<unsigned> (80 + n));
            // The reference is computed first because solveLinearSystem overwrites b.
            const auto expected = directSolution (a, b, n, q);
            // A return of 0 would mean that b is still the right side, so comparing it any further
            // would be pointless.
            ASSERT_NE (solveLinearSystem (b.data(), a.data(), n, q), 0.0f);

            for (size_t i = 0; i < b.size(); ++i)
                EXPECT_NEAR (b[i], static_cast<double> (expected[i]), 2e-4 * (1 + std::fabs (expected[i]))) << n;
        }

        // Solving against the identity gives the inverse.
        const Matrix a { 4, 7, 2, 6 };
        Matrix inverse = diagonal (2, 1.0f);
        // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is (6, -7, -2, 4) / 10.
        solveLinearSystem (inverse.data(), a.data(), 2, 2);
        EXPECT_NEAR (inverse[0], 0.6f, 1e-6f);
        EXPECT_NEAR (inverse[1], -0.7f, 1e-6f);
        EXPECT_NEAR (inverse[2], -0.2f, 1e-6f);
        EXPECT_NEAR (inverse[3], 0.4f, 1e-6f);
    }

    TEST (LinearSolveTest, RegularMatrixWithUnderflowingDeterminantIsSolved)
    {
        // det = 1e-38 (n = 19) and below: regular, so the system is solved and the determinant is
        // reported as the signed guard value rather than as singular.
        for (const float sign : { 1.0f, -1.0f })
        {
            Matrix a = diagonal (20, 0.01f);
            // Negating one diagonal entry flips the sign of the determinant, which the returned
            // guard value has to carry. It also turns the first unknown into -100.
            a[0] = sign * 0.01f;
            Matrix b (20, 1.0f);
            EXPECT_EQ (solveLinearSystem (b.data(), a.data(), 20, 1), sign * guardValue);

            for (size_t i = 0; i < b.size(); ++i)
                EXPECT_NEAR (b[i], (i == 0 ? sign : 1.0f) * 100.0f, 1e-3f);
        }

        // A pivot below the guard value is singular.
        const Matrix tiny { 1e-39f, 0, 0, 1 };
        // The right side must survive here as well, just as with an exactly singular matrix.
        Matrix b { 1, 1 };
        EXPECT_EQ (solveLinearSystem (b.data(), tiny.data(), 2, 1), 0.0f);
        EXPECT_EQ (b, (Matrix { 1, 1 }));
    }
}
