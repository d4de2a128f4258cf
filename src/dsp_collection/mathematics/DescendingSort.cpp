/*
 * Sorts values downwards by repeated partitioning, with a single comparison to finish a range of
 * two. Values and indices move only through _exchange, so a value and its index stay together.
 * Note that the range function takes last before first.
 */
#include "dsp_collection/mathematics/DescendingSort.h"

#include <utility>

namespace DspCollection
{
    namespace
    {
        void _exchange (float* values, int* indices, int a, int b)
        {
            std::swap (values[a], values[b]);
            std::swap (indices[a], indices[b]);
        }

        /** Hoare partition of lo .. hi about values[lo]: afterwards no entry of lo .. split is
            smaller than any entry of split + 1 .. hi. */
        int _partition (float* values, int* indices, int lo, int hi)
        {
            const float pivot = values[lo];
            int i = lo - 1;
            int j = hi + 1;

            // The pivot at lo stops the first upward scan at once, and an exchange makes the
            // downward scan move again, so the split stays below hi and both parts are non-empty.
            // For 3, 5, 1 one exchange gives 5, 3, 1 and the split is 0.
            for (;;)
            {
                do
                    --j;
                while (values[j] < pivot);

                do
                    ++i;
                while (values[i] > pivot);

                if (i >= j)
                    return j;

                _exchange (values, indices, i, j);
            }
        }
    }

    void sortDescendingRange (float* values, int* indices, int last, int first)
    {
        if (first < 0)
            return;

        int lo = first;
        int hi = last;

        while (hi - lo >= 2)
        {
            const int split = _partition (values, indices, lo, hi);

            if (split - lo < hi - split)
            {
                sortDescendingRange (values, indices, split, lo);
                lo = split + 1;
            }
            else
            {
                sortDescendingRange (values, indices, hi, split + 1);
                hi = split;
            }
        }

        // The strict comparison leaves an equal pair as it stands.
        if (hi - lo == 1 && values[hi] > values[lo])
            _exchange (values, indices, lo, hi);
    }

    void sortDescendingWithIndex (float* values, int* indices, int n)
    {
        for (int k = 0; k < n; ++k)
            indices[k] = k;

        sortDescendingRange (values, indices, n - 1, 0);
    }
}
