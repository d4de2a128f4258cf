#pragma once

/**
    The radix-4 stages of the split-radix complex FFT (decimation in frequency). A stage works in
    place on one block of M >= 32 complex points (blockLength = 2M reals) and leaves four quarter
    blocks, each to be transformed on its own; the results end up in bit-reversed order. Twiddle
    factors come from the library sine and cosine once per run of 64 indices and from a three-term
    recurrence in between, so no tables are needed.

    Instantiated for float and double; blockLength must be a power of two of at least 64.
*/
namespace DspCollection
{
    /** Stage of a plain transform Y[r] = sum y[k] exp (+2 pi i k r / M): afterwards quarters
        0, 2 and 3 hold plain transforms and quarter 1 a half-bin transform. */
    template <typename Sample>
    void fftStageKind1 (int blockLength, Sample* block);

    /** Stage of a half-bin transform Y[r] = sum y[k] exp (+2 pi i k (r + 1/2) / M): afterwards
        quarters 0 and 2 hold plain transforms and quarters 1 and 3 half-bin transforms. */
    template <typename Sample>
    void fftStageKind2 (int blockLength, Sample* block);

    /** The first-kind stage applied to the complex conjugate of the whole array of n reals, with
        which the backward transform runs the forward machinery. */
    template <typename Sample>
    void fftBackwardFirstStage (int n, Sample* a);
}
