#include "dsp_collection/mathematics/PeakPicking.h"

namespace DspCollection
{
    namespace
    {
        /** Records every j with isTurn (j), skipping the neighbour after each hit, which cannot be
            a turn of the same kind. */
        template <typename IsTurn>
        int _findTurns (int* positions, int n, IsTurn&& isTurn)
        {
            int count = 0;
            int j = 1;

            while (j < n - 1)
            {
                if (isTurn (j))
                {
                    positions[count++] = j;
                    j += 2;
                }
                else
                {
                    ++j;
                }
            }

            return count;
        }
    }

    int findPeaks (const float* values, int* positions, int n)
    {
        return _findTurns (positions, n, [values] (int j)
                           { return values[j] >= values[j - 1] && values[j] > values[j + 1]; });
    }

    int findTroughs (const float* values, int* positions, int n)
    {
        return _findTurns (positions, n, [values] (int j)
                           { return values[j - 1] > values[j] && values[j + 1] >= values[j]; });
    }
}
