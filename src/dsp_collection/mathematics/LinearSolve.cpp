/*
 * Solves A X = B in place by factorising a copy of A and running two substitutions over the
 * right-hand sides. The pivots from matrixLuFactorise must be applied in rising row order, as the
 * forward pass does, before the backward pass can start.
 */
#include "dsp_collection/mathematics/LinearSolve.h"

#include <cstddef>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/mathematics/MatrixLuDecomposition.h"

namespace DspCollection
{
    float solveLinearSystem (float* b, const float* a, int n, int q)
    {
        if (n <= 0)
            return 1.0f;

        const size_t size = static_cast<size_t> (n);
        std::vector<float> lu (a, a + size * size);
        std::vector<int> pivots (size);
        const LuOutcome outcome = matrixLuFactorise (lu.data(), n, pivots.data());

        // Leaving here, before the first write to b, is what keeps B intact for a singular matrix.
        if (! outcome.regular)
            return 0.0f;

        const auto factor = [&lu, size] (int r, int c) { return lu[static_cast<size_t> (r) * size + static_cast<size_t> (c)]; };
        const auto rhs = [b, q] (int r, int c) -> float& { return b[static_cast<size_t> (r) * static_cast<size_t> (q) + static_cast<size_t> (c)]; };

        for (int i = 0; i < n && q > 0; ++i)
        {
            const int pivot = pivots[static_cast<size_t> (i)];

            for (int j = 0; j < q; ++j)
            {
                // The row interchange is merged into the elimination: row i takes the pivot row's
                // entry and the displaced one moves there for a later step. There is no division,
                // as the lower factor has a unit diagonal.
                float t = rhs (pivot, j);
                rhs (pivot, j) = rhs (i, j);

                for (int k = 0; k < i; ++k)
                    t -= factor (i, k) * rhs (k, j);

                rhs (i, j) = t;
            }
        }

        // Goes upwards because row i needs the finished solutions of the rows below it.
        for (int i = n - 1; i >= 0 && q > 0; --i)
        {
            const float reciprocal = 1.0f / factor (i, i);

            for (int j = 0; j < q; ++j)
            {
                float t = rhs (i, j);

                for (int k = i + 1; k < n; ++k)
                    t -= factor (i, k) * rhs (k, j);

                rhs (i, j) = t * reciprocal;
            }
        }

        if (outcome.determinant == 0.0f)
            return outcome.negative ? -guardValue : guardValue;

        return outcome.determinant;
    }
}
