#pragma once

namespace DspCollection
{
    /**
        y[0 ... a - 1] = x delayed by L samples through a caller-owned ring of L floats and its
        write position, so that blocks of any sizes give the output of one long call (the ring's
        initial contents come out first). A stored position outside 0 ... L - 1 is clamped on use;
        L <= 0 copies x to y. y and x must not overlap. A negative a writes nothing.
    */
    void ringDelay (float* y, const float* x, int a, float* ring, int& position, int L);
}
