#include "dsp_collection/filtering/RingDelay.h"

#include <algorithm>

namespace DspCollection
{
    void ringDelay (float* y, const float* x, int a, float* ring, int& position, int L)
    {
        if (a < 0)
            return;

        if (L <= 0)
        {
            std::copy (x, x + a, y);
            return;
        }

        const int c = std::min (std::max (position, 0), L - 1);
        const int toEnd = L - c;

        if (a > L)
        {
            // The ring comes out whole, then the block's head; its last L inputs refill the ring
            // with the oldest at c, so the position stays.
            std::copy (ring + c, ring + L, y);
            std::copy (ring, ring + c, y + toEnd);
            std::copy (x, x + (a - L), y + L);
            std::copy (x + (a - L), x + (a - c), ring + c);
            std::copy (x + (a - c), x + a, ring);
            return;
        }

        if (c + a >= L)
        {
            const int wrapped = c + a - L;
            std::copy (ring + c, ring + L, y);
            std::copy (x, x + toEnd, ring + c);
            std::copy (ring, ring + wrapped, y + toEnd);
            std::copy (x + toEnd, x + a, ring);
            position = wrapped;
            return;
        }

        std::copy (ring + c, ring + c + a, y);
        std::copy (x, x + a, ring + c);
        position = c + a;
    }
}
