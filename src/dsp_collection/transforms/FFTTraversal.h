#pragma once

/**
    The order in which the complex FFT runs its stages and kernels below the first stage. Large
    transforms are walked depth first, from the end of the array towards its start, so each leaf
    block of 256 or 512 reals is finished while it is still in cache. Instantiated for float and
    double; the callers pass the sizes named below.
*/
namespace DspCollection
{
    /** All stages and kernels below the first stage of a transform of n >= 1024 reals. */
    template <typename Sample>
    void fftTraverse (int n, Sample* a);

    /**
        The stages that precede the leaf block of m reals ending at position j, the c-th block
        counted from the end of the array; returns the leaf's kind, 1 for a plain transform and 0
        for a half-bin transform.
    */
    template <typename Sample>
    int fftTreeStages (int m, int j, int c, Sample* a);

    /** Finishes a block of 512 or 256 reals whose own stage is done; kind is 1 for a plain block
        and 0 for a half-bin block. */
    template <typename Sample>
    void fftLeafBlock (int blockLength, int kind, Sample* block);

    /** Finishes an array of n = 128 or 64 reals after its first stage. */
    template <typename Sample>
    void fftSmallBlocks (int n, Sample* a);
}
