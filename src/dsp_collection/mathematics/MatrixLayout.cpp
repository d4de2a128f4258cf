/*
 * Works on row-major float matrices directly in the caller's storage. The functions share no
 * state, and positions are formed in size_t so that products of two int dimensions cannot overflow
 * int.
 */
#include "dsp_collection/mathematics/MatrixLayout.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace DspCollection
{
    float matrixTrace (const float* a, int n)
    {
        float trace = 0.0f;

        // Diagonal elements lie n + 1 apart: for n = 3 they are at 0, 4 and 8.
        for (int i = 0; i < n; ++i)
            trace += a[static_cast<size_t> (i) * (static_cast<size_t> (n) + 1)];

        return trace;
    }

    void matrixTranspose (float* a, int rows, int cols)
    {
        if (rows <= 0 || cols <= 0)
            return;

        const auto at = [] (int r, int c, int width) { return static_cast<size_t> (r) * static_cast<size_t> (width) + static_cast<size_t> (c); };

        if (rows == cols)
        {
            // Starting at j = i + 1 visits each pair once; a full sweep would swap every pair
            // back.
            for (int i = 0; i < rows; ++i)
                for (int j = i + 1; j < cols; ++j)
                    std::swap (a[at (i, j, cols)], a[at (j, i, cols)]);

            return;
        }

        std::vector<float> transposed (static_cast<size_t> (rows) * static_cast<size_t> (cols));

        // The result is rows wide, so the 2 x 3 matrix 1 2 3 4 5 6 becomes 1 4 2 5 3 6.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                transposed[at (j, i, rows)] = a[at (i, j, cols)];

        std::copy (transposed.begin(), transposed.end(), a);
    }

    void matrixSetIdentity (float* a, int n)
    {
        if (n <= 0)
            return;

        std::fill (a, a + static_cast<size_t> (n) * static_cast<size_t> (n), 0.0f);

        for (int i = 0; i < n; ++i)
            a[static_cast<size_t> (i) * (static_cast<size_t> (n) + 1)] = 1.0f;
    }
}
