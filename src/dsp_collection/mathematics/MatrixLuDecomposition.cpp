/*
 * Factorises a square matrix column by column inside its own storage. Each column is first reduced
 * by the columns already finished, then a pivot row is chosen from the diagonal down, exchanged
 * into place and used to turn the entries below it into multipliers. The determinant and its sign
 * build up alongside from the pivots and the row exchanges. The two determinant functions are
 * wrappers that keep only that number.
 */
#include "dsp_collection/mathematics/MatrixLuDecomposition.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "dsp_collection/BlockedSum.h"
#include "dsp_collection/GuardValue.h"

namespace DspCollection
{
    namespace
    {
        constexpr int rowScaleGroupSize = 8;

        /** The position of element (r, c) of an n x n matrix, in 64 bits. */
        size_t _at (int n, int r, int c)
        {
            return static_cast<size_t> (r) * static_cast<size_t> (n) + static_cast<size_t> (c);
        }

        /** a (r, column) - sum over k < limit of a (r, k) a (k, column), subtracted one by one. */
        float _reduced (const float* a, int n, int r, int column, int limit)
        {
            float u = a[_at (n, r, column)];

            for (int k = 0; k < limit; ++k)
                u -= a[_at (n, r, k)] * a[_at (n, k, column)];

            return u;
        }
    }

    LuOutcome matrixLuFactorise (float* a, int n, int* pivots)
    {
        LuOutcome outcome { 1.0f, true, false };

        if (n <= 0)
            return outcome;

        std::vector<float> scales (static_cast<size_t> (n));

        // Squared row norms are taken before any elimination, so pivots are judged against the
        // size of the original rows.
        for (int k = 0; k < n; ++k)
        {
            const float* row = a + _at (n, k, 0);
            scales[static_cast<size_t> (k)] = static_cast<float> (
                blockedSum<rowScaleGroupSize> (n, [row] (int j) { return row[j] * row[j]; }));
        }

        float determinant = 1.0f;
        bool underflowed = false;

        for (int i = 0; i < n; ++i)
        {
            // r must rise: _reduced reads a (k, i) for k < r, which have to be finished entries of
            // U by then.
            for (int r = 0; r < i; ++r)
                a[_at (n, r, i)] = _reduced (a, n, r, i, r);

            int pivot = i;
            float bestScale = 0.0f;
            float bestSquare = 0.0f;

            for (int r = i; r < n; ++r)
            {
                const float u = _reduced (a, n, r, i, i);
                a[_at (n, r, i)] = u;

                // Compares u * u / scale between rows by cross-multiplication, which avoids
                // dividing by the scale of a zero row. For rows (1, 100) and (1, 1) the scales are
                // 10001 and 2; 10001 * 1 >= 1 * 2 picks the second row although both entries are
                // 1. Ties go to the later row.
                if (bestScale * (u * u) >= bestSquare * scales[static_cast<size_t> (r)])
                {
                    pivot = r;
                    bestScale = scales[static_cast<size_t> (r)];
                    bestSquare = u * u;
                }
            }

            if (pivots != nullptr)
                pivots[i] = pivot;

            if (pivot != i)
            {
                // Row i is finished after this step, so its own scale need not be kept.
                scales[static_cast<size_t> (pivot)] = scales[static_cast<size_t> (i)];
                determinant = -determinant;
                outcome.negative = ! outcome.negative;

                // Whole rows are exchanged, so the multipliers already stored on the left move
                // with their row.
                for (int j = 0; j < n; ++j)
                    std::swap (a[_at (n, pivot, j)], a[_at (n, i, j)]);
            }

            const float diagonal = a[_at (n, i, i)];

            // A NaN pivot is not singular: it is carried into the determinant and the factors.
            if (std::abs (diagonal) < guardValue)
            {
                outcome.determinant = 0.0f;
                outcome.regular = false;
                return outcome;
            }

            determinant *= diagonal;

            if (diagonal < 0.0f)
                outcome.negative = ! outcome.negative;

            // The flag stays set: later large pivots cannot bring the reported determinant back
            // from 0, while the factorisation and the sign carry on.
            if (std::abs (determinant) < guardValue)
                underflowed = true;

            if (i < n - 1)
            {
                const float reciprocal = 1.0f / diagonal;

                for (int r = i + 1; r < n; ++r)
                    a[_at (n, r, i)] *= reciprocal;
            }
        }

        outcome.determinant = underflowed ? 0.0f : determinant;
        return outcome;
    }

    float matrixLuDecompose (float* a, int n, int* pivots)
    {
        return matrixLuFactorise (a, n, pivots).determinant;
    }

    float matrixDeterminant (const float* a, int n)
    {
        if (n <= 0)
            return 1.0f;

        std::vector<float> copy (a, a + static_cast<size_t> (n) * static_cast<size_t> (n));
        return matrixLuDecompose (copy.data(), n, nullptr);
    }
}
