/*
 * Halves a window of candidates that starts at base, moving base only onto positions whose value
 * is not above x.
 */
#include "dsp_collection/mathematics/SortedSearch.h"

namespace DspCollection
{
    int searchSortedFloor (const float* values, float x, int n)
    {
        int base = 0;

        for (int length = n; length > 1;)
        {
            const int half = length / 2;
            const int probe = base + half;

            if (x >= values[probe])
                base = probe;

            length -= half;
        }

        return base;
    }
}
