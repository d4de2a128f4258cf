#pragma once

namespace DspCollection
{
    /**
        Finite-impulse-response filter in place, block by block: x[t] <- sum over k = 0 ... p of
        h[k] x[t - k], the inputs before the block taken from the caller's history z of p floats
        (z[m] is the input m + 1 samples before the block; element 0 the most recent), which then
        holds the block's last p inputs (a block shorter than p moves the older history back).

        Tap is float (single-precision products and sum) or double (each sample widened, the sum
        narrowed when stored). p <= 0 scales every sample by h[0] and leaves the history alone;
        a negative N changes nothing. Allocates one work array of p floats per call.
    */
    template <typename Tap>
    void firFilter (float* x, int N, const Tap* h, int p, float* z);
}
