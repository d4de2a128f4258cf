/*
 * Performs elementwise operations and products on row-major float matrices. The vector products
 * hand groups of rows or columns to _rowSums and _columnSums, which accumulate in local sums and
 * store them at the end. matrixMultiply builds on matrixVectorMultiply one column at a time and
 * finishes with a transposition. In the products the output must not overlap the inputs, because
 * results are stored while later groups still read them.
 */
#include "dsp_collection/mathematics/MatrixArithmetic.h"

#include <cstddef>
#include <vector>

#include "dsp_collection/mathematics/MatrixLayout.h"

namespace DspCollection
{
    namespace
    {
        size_t _elementCount (int rows, int cols)
        {
            // A dimension of zero or less counts as no elements, and widening before the product
            // avoids int overflow.
            return rows > 0 && cols > 0 ? static_cast<size_t> (rows) * static_cast<size_t> (cols) : 0;
        }

        /** y[first .. first + count - 1]: count rows (count <= 4) summed side by side. */
        template <int count>
        void _rowSums (float* y, const float* m, const float* x, int first, int cols)
        {
            // Starting from zero means that a matrix without columns still writes zeros to y.
            float sums[count] = {};

            for (int c = 0; c < cols; ++c)
                for (int r = 0; r < count; ++r)
                    sums[r] += m[static_cast<size_t> (first + r) * static_cast<size_t> (cols) + static_cast<size_t> (c)] * x[c];

            for (int r = 0; r < count; ++r)
                y[first + r] = sums[r];
        }

        /** y[first .. first + count - 1]: count columns (count <= 4) summed side by side. */
        template <int count>
        void _columnSums (float* y, const float* m, const float* x, int first, int rows, int cols)
        {
            float sums[count] = {};

            for (int r = 0; r < rows; ++r)
            {
                // Walking row by row reads memory in sequence, although the sums belong to
                // columns.
                const float* row = m + static_cast<size_t> (r) * static_cast<size_t> (cols);

                for (int c = 0; c < count; ++c)
                    sums[c] += x[r] * row[first + c];
            }

            for (int c = 0; c < count; ++c)
                y[first + c] = sums[c];
        }
    }

    void matrixScale (float* m, float s, int rows, int cols)
    {
        const size_t count = _elementCount (rows, cols);

        for (size_t i = 0; i < count; ++i)
            m[i] *= s;
    }

    void matrixAdd (float* a, const float* b, int rows, int cols)
    {
        const size_t count = _elementCount (rows, cols);

        for (size_t i = 0; i < count; ++i)
            a[i] += b[i];
    }

    void matrixSubtract (float* a, const float* b, int rows, int cols)
    {
        const size_t count = _elementCount (rows, cols);

        for (size_t i = 0; i < count; ++i)
            a[i] -= b[i];
    }

    void matrixVectorMultiply (float* y, const float* m, const float* x, int rows, int cols)
    {
        // A negative width is treated as 0, so y is then filled with zeros.
        const int columns = cols > 0 ? cols : 0;
        int r = 0;

        // Seven rows are taken as 4, 2 and 1, so at most one pair and one single row remain after
        // the groups of four.
        for (; r + 4 <= rows; r += 4)
            _rowSums<4> (y, m, x, r, columns);

        if (r + 2 <= rows)
        {
            _rowSums<2> (y, m, x, r, columns);
            r += 2;
        }

        if (r < rows)
            _rowSums<1> (y, m, x, r, columns);
    }

    void vectorMatrixMultiply (float* y, const float* m, const float* x, int rows, int cols)
    {
        const int rowCount = rows > 0 ? rows : 0;
        int c = 0;

        for (; c + 4 <= cols; c += 4)
            _columnSums<4> (y, m, x, c, rowCount, cols);

        // Leftover columns go singly; seven columns make one group of four and three single ones.
        for (; c < cols; ++c)
            _columnSums<1> (y, m, x, c, rowCount, cols);
    }

    void matrixMultiply (float* y, const float* a, const float* b, int m, int k, int p)
    {
        if (m <= 0 || p <= 0)
            return;

        const int inner = k > 0 ? k : 0;
        // Column j of b is scattered with stride p, so it is gathered into a contiguous vector
        // first.
        std::vector<float> column (static_cast<size_t> (inner));

        for (int j = 0; j < p; ++j)
        {
            for (int i = 0; i < inner; ++i)
                column[static_cast<size_t> (i)] = b[static_cast<size_t> (i) * static_cast<size_t> (p) + static_cast<size_t> (j)];

            // Column j of the product is stored as row j of a p x m matrix. With m = 2 and p = 3,
            // column 1 fills y[2] and y[3].
            matrixVectorMultiply (y + static_cast<size_t> (j) * static_cast<size_t> (m), a, column.data(), m, inner);
        }

        // Turns the p x m layout into the m x p result, so those two entries end at y[1] and y[4].
        matrixTranspose (y, p, m);
    }
}
