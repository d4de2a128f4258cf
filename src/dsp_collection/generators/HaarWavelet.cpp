#include "dsp_collection/generators/HaarWavelet.h"

#include <cstddef>
#include <vector>

#include "dsp_collection/PowerOfTwo.h"

namespace DspCollection
{
    namespace
    {
        constexpr float scale = 0.70710677f;   // 1/sqrt 2
        constexpr int smallestLength = 2;
    }

    void haarForward (float* x, int n)
    {
        if (! isPowerOfTwoOfAtLeast (n, smallestLength))
            return;

        std::vector<float> t (x, x + n);

        // The approximations overwrite the front of t in order of j, behind the values still unread.
        for (int m = n; m >= 4; m /= 2)
        {
            for (int j = 0; j < m / 2; ++j)
            {
                const float even = t[std::size_t (2 * j)];
                const float odd = t[std::size_t (2 * j + 1)];
                x[m / 2 + j] = (even - odd) * scale;
                t[std::size_t (j)] = (even + odd) * scale;
            }
        }

        x[0] = (t[0] + t[1]) * scale;
        x[1] = (t[0] - t[1]) * scale;
    }

    void haarInverse (float* x, int n)
    {
        if (! isPowerOfTwoOfAtLeast (n, smallestLength))
            return;

        const std::vector<float> t (x, x + n);
        x[0] = (t[0] + t[1]) * scale;
        x[1] = (t[0] - t[1]) * scale;

        // Each level doubles the approximations in place, from the top down so none is overwritten unread.
        for (int m = 2; m < n; m *= 2)
        {
            for (int i = m - 1; i >= 0; --i)
            {
                const float a = x[i];
                const float d = t[std::size_t (m + i)];
                x[2 * i] = (a + d) * scale;
                x[2 * i + 1] = (a - d) * scale;
            }
        }
    }
}
