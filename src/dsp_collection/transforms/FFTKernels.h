#pragma once

/**
    The fixed-size kernels that finish the complex FFT: straight-line butterflies with constant
    twiddles. The 16- and 8-point kernels leave their result in bit-reversed order, the 4- and
    2-point ones in natural order. Each takes the block of complex points it works on,
    interleaved (real part first). Instantiated for float and double.
*/
namespace DspCollection
{
    /** 16-point plain transform (exp (+)), result Y[r] at point position rev4 (r). */
    template <typename Sample>
    void fftKernel16Kind1 (Sample* block);

    /** 16-point half-bin transform Y[r] = sum y[k] exp (2 pi i k (r + 1/2) / 16), result at rev4 (r). */
    template <typename Sample>
    void fftKernel16Kind2 (Sample* block);

    /** 8-point plain transform (exp (+)), result at rev3 (r). */
    template <typename Sample>
    void fftKernel8Kind1 (Sample* block);

    /** 8-point half-bin transform, result at rev3 (r). */
    template <typename Sample>
    void fftKernel8Kind2 (Sample* block);

    /** 4-point transform with exp (+), natural order. */
    template <typename Sample>
    void fftKernel4Forward (Sample* block);

    /** 4-point transform with exp (-), natural order. */
    template <typename Sample>
    void fftKernel4Backward (Sample* block);

    /** 2-point transform: z0, z1 become z0 + z1, z0 - z1. */
    template <typename Sample>
    void fftKernel2 (Sample* block);
}
