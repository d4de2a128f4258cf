#include "dsp_collection/analysis/LsfConversion.h"

#include <algorithm>
#include <vector>

#include "dsp_collection/arrays/FFTConvolution.h"
#include "dsp_collection/mathematics/CubicInterpolation.h"
#include "dsp_collection/transforms/TransformFrontEnds.h"

namespace DspCollection
{
    namespace
    {
        /** The fewest grid points a search runs on. */
        constexpr int smallestSearchGrid = 3;

        /** One polynomial's values on the grid, grid point g standing for g / (2B) cycles per
            sample; table[i] is the value at grid point first + i, and points off the table read 0. */
        struct GridValues
        {
            const std::vector<float>& table;
            int first;

            float at (int g) const
            {
                const int i = g - first;
                return i >= 0 && i < static_cast<int> (table.size()) ? table[size_t (i)] : 0.0f;
            }

            float squaredAt (int g) const
            {
                return at (g) * at (g);
            }
        };

        /** A root between grid points: the grid point nearer to it and its refined position. */
        struct GridRoot
        {
            int centre;
            float position;
        };

        /** The first grid point g in from ... last whose value and its successor's do not share a
            sign; -1 when there is none. */
        int _signChange (const GridValues& p, int from, int last)
        {
            for (int g = from; g <= last; ++g)
                if (p.at (g) * p.at (g + 1) <= 0.0f)
                    return g;

            return -1;
        }

        /** The squared values are close to a parabola with its vertex at the root. */
        GridRoot _refinedRoot (const GridValues& p, int g)
        {
            const int c = p.squaredAt (g + 1) >= p.squaredAt (g) ? g : g + 1;
            const auto vertex = parabolicPeak (p.squaredAt (c - 1), p.squaredAt (c), p.squaredAt (c + 1));
            return { c, static_cast<float> (c) + vertex.offset };
        }

        bool _strictlyAscending (const float* x, int n)
        {
            for (int i = 0; i + 1 < n; ++i)
                if (! (x[i] < x[i + 1]))
                    return false;

            return true;
        }
    }

    bool lpcToLsf (float* lsf, const double* a, int M, int gridSizeRequest)
    {
        if (M <= 0)
            return true;

        if (M % 2 != 0)
            return false;

        const int h = M / 2;
        const int B = powerOfTwoAtLeast (std::max (gridSizeRequest, h + 1));

        if (B < smallestSearchGrid)
            return false;

        // The upper halves of the symmetric and antisymmetric polynomials, whose cosine and sine
        // transforms are P and Q on the unit circle up to a phase factor.
        std::vector<float> sum (static_cast<size_t> (B), 0.0f), difference (sum.size(), 0.0f);

        for (int i = 0; i < h; ++i)
        {
            sum[size_t (i)] = static_cast<float> (a[h + 1 + i] + a[h - i]);
            difference[size_t (i)] = static_cast<float> (a[h + 1 + i] - a[h - i]);
        }

        sum[size_t (h)] = 1.0f;
        difference[size_t (h)] = -1.0f;
        dctForward (sum.data(), B);
        dstForward (difference.data(), B);

        const GridValues P { sum, 0 };
        const GridValues Q { difference, 1 };
        const float gridStep = 0.5f / static_cast<float> (B);
        int found = 0;
        int start = 1;

        while (found < M && start < B - 1)
        {
            const int g = _signChange (P, start, B - 2);

            if (g < 0)
                break;

            const auto rootP = _refinedRoot (P, g);
            lsf[found++] = rootP.position * gridStep;
            start = rootP.centre + 1;

            if (found == M || rootP.centre >= B - 1)
                continue;

            const int m = _signChange (Q, rootP.centre, B - 2);

            if (m < 0)
                break;

            const auto rootQ = _refinedRoot (Q, m);
            lsf[found++] = rootQ.position * gridStep;
            start = rootQ.centre + 1;
        }

        return found == M && _strictlyAscending (lsf, M);
    }
}
