#pragma once

namespace DspCollection
{
    /**
        Zero crossings per sample of a block: the crossings between consecutive samples of
        opposite sign are located by linear interpolation (the pair of the carried last sample of
        the previous block and x[0] counts too), and the rate is the number of crossings after the
        first over the distance from the first to the last; 0 with fewer than two. state holds the
        last sample of the previous block, 0 at start. A sinusoid of f cycles per sample gives
        about 2f. N < 1 gives 0 and leaves the state alone.
    */
    float zeroCrossingRate (const float* block, float& state, int N);
}
