/*
 * Transforms blocks of 16, 8, 4 or 2 complex points in place with constant twiddles. The 16- and
 * 8-point kernels pass one layer of split-radix butterflies over the block and then finish its
 * four quarters with 4- or 2-point transforms, plain or half-bin depending on the quarter and on
 * the kind of the block. The 4- and 2-point kernels stand alone and need no reordering afterwards.
 * Block lengths are fixed by the function chosen and are not checked.
 */
#include "dsp_collection/transforms/FFTKernels.h"

#include "dsp_collection/transforms/FFTButterflies.h"

namespace DspCollection
{
    namespace
    {
        constexpr int quarterOf16Points = 8;   // reals between the four points of a 16-point butterfly
        constexpr int quarterOf8Points = 4;
        // One complex point is two reals, so a single butterfly at position 0 covers the whole
        // 4-point block.
        constexpr int quarterOf4Points = 2;

        /** 4-point plain transform in bit-reversed order: a first-kind butterfly of unit twiddles. */
        template <typename Sample>
        void _fourPointKind1 (Sample* block)
        {
            // The butterfly writes bins 0, 2, 1, 3 in that order, which is already bit-reversed.
            FFTButterflies::kind1 (block, 0, quarterOf4Points);
        }

        /** 4-point half-bin transform in bit-reversed order. */
        template <typename Sample>
        void _fourPointKind2 (Sample* block)
        {
            FFTButterflies::kind2 (block, 0, quarterOf4Points);
        }

        /** The 4-point transform in natural order; towardsI selects exp (+) (i) or exp (-) (-i). */
        template <typename Sample>
        void _fourPointNatural (Sample* block, bool towardsI)
        {
            using Point = ComplexValue<Sample>;
            // All four points are read before the first store, because the results go back to the
            // same places.
            const auto z0 = Point::load (block, 0);
            const auto z1 = Point::load (block, 2);
            const auto z2 = Point::load (block, 4);
            const auto z3 = Point::load (block, 6);
            const auto sum02 = z0 + z2;
            const auto difference02 = z0 - z2;
            const auto sum13 = z1 + z3;
            // For the values 1 2 3 4 with towardsI set, z1 - z3 = -2 becomes -2i, and the results
            // are 10, -2 - 2i, -2 and -2 + 2i.
            const auto turned13 = towardsI ? (z1 - z3).timesI() : (z1 - z3).timesMinusI();
            (sum02 + sum13).store (block, 0);
            (difference02 + turned13).store (block, 2);
            (sum02 - sum13).store (block, 4);
            (difference02 - turned13).store (block, 6);
        }
    }

    // The butterflies sort the bins by r modulo 4: the quarters receive r = 4s, 4s + 2, 4s + 1 and
    // 4s + 3 in that order, which builds up the bit-reversed result.
    template <typename Sample>
    void fftKernel16Kind1 (Sample* block)
    {
        using namespace FFTConstants;
        constexpr int q = quarterOf16Points;
        FFTButterflies::kind1 (block, 0, q);
        // Index k = 1 turns by pi/8 and 3 pi/8. Since cos (3 pi/8) = sin (pi/8), the same two
        // constants serve both twiddles, swapped.
        FFTButterflies::kind1 (block, 2, q, twiddle<Sample> (cosPiOver8, sinPiOver8), twiddle<Sample> (sinPiOver8, cosPiOver8));
        FFTButterflies::kind1 (block, 4, q, eighthTurn<Sample>(), threeEighthsTurn<Sample>());
        // For k = 3 the angles are 3 pi/8 and 9 pi/8; the second lies in the third quadrant, hence
        // two negative parts.
        FFTButterflies::kind1 (block, 6, q, twiddle<Sample> (sinPiOver8, cosPiOver8), twiddle<Sample> (-cosPiOver8, -sinPiOver8));

        // The quarters can start only after all four butterflies, as each butterfly writes one
        // point into every quarter.
        _fourPointKind1 (block);
        // Bins 4s + 2 keep a factor exp (2 pi i k (s + 1/2) / 4) that no twiddle has removed, so
        // this quarter needs the half-bin transform.
        _fourPointKind2 (block + q);
        _fourPointKind1 (block + 2 * q);
        _fourPointKind1 (block + 3 * q);
    }

    template <typename Sample>
    void fftKernel16Kind2 (Sample* block)
    {
        using namespace FFTConstants;
        // The half-bin offset gives the first two quarters a turn of exp (i pi k / 16) and the
        // last two exp (3i pi k / 16): half the angles of the plain kernel, but applied to all
        // four quarters.
        constexpr int q = quarterOf16Points;
        FFTButterflies::kind2 (block, 0, q);
        FFTButterflies::kind2 (block, 2, q, twiddle<Sample> (cosPiOver16, sinPiOver16), twiddle<Sample> (cos3PiOver16, sin3PiOver16));
        FFTButterflies::kind2 (block, 4, q, twiddle<Sample> (cosPiOver8, sinPiOver8), twiddle<Sample> (sinPiOver8, cosPiOver8));
        // For k = 3 the second angle is 9 pi/16, just past a quarter turn, so its cosine is -sin
        // (pi/16) and its sine cos (pi/16).
        FFTButterflies::kind2 (block, 6, q, twiddle<Sample> (cos3PiOver16, sin3PiOver16), twiddle<Sample> (-sinPiOver16, cosPiOver16));

        _fourPointKind1 (block);
        _fourPointKind2 (block + q);
        _fourPointKind1 (block + 2 * q);
        // With the offset, bin 4s + 3 lies at 4 (s + 1/2) + 3/2. The twiddle takes up the 3/2, and
        // the remaining 1/2 makes this quarter half-bin, unlike in the plain kernel.
        _fourPointKind2 (block + 3 * q);
    }

    template <typename Sample>
    void fftKernel8Kind1 (Sample* block)
    {
        using namespace FFTConstants;
        constexpr int q = quarterOf8Points;
        FFTButterflies::kind1 (block, 0, q);
        // A quarter holds two points here, so k = 1 is the last butterfly; it turns by pi/4 and 3
        // pi/4.
        FFTButterflies::kind1 (block, 2, q, eighthTurn<Sample>(), threeEighthsTurn<Sample>());

        FFTButterflies::pairKind1 (block);
        FFTButterflies::pairKind2 (block + q);
        FFTButterflies::pairKind1 (block + 2 * q);
        FFTButterflies::pairKind1 (block + 3 * q);
    }

    template <typename Sample>
    void fftKernel8Kind2 (Sample* block)
    {
        using namespace FFTConstants;
        constexpr int q = quarterOf8Points;
        FFTButterflies::kind2 (block, 0, q);
        // The angles are pi/8 and 3 pi/8, half those of the plain 8-point kernel.
        FFTButterflies::kind2 (block, 2, q, twiddle<Sample> (cosPiOver8, sinPiOver8), twiddle<Sample> (sinPiOver8, cosPiOver8));

        FFTButterflies::pairKind1 (block);
        FFTButterflies::pairKind2 (block + q);
        FFTButterflies::pairKind1 (block + 2 * q);
        FFTButterflies::pairKind2 (block + 3 * q);
    }

    template <typename Sample>
    void fftKernel4Forward (Sample* block)
    {
        _fourPointNatural (block, true);
    }

    // Unscaled: applied after fftKernel4Forward it returns four times the input, up to rounding.
    template <typename Sample>
    void fftKernel4Backward (Sample* block)
    {
        _fourPointNatural (block, false);
    }

    // Serves both directions, because its one twiddle is -1, which is its own conjugate.
    template <typename Sample>
    void fftKernel2 (Sample* block)
    {
        FFTButterflies::pairKind1 (block);
    }

    template void fftKernel16Kind1<float> (float*);
    template void fftKernel16Kind1<double> (double*);
    template void fftKernel16Kind2<float> (float*);
    template void fftKernel16Kind2<double> (double*);
    template void fftKernel8Kind1<float> (float*);
    template void fftKernel8Kind1<double> (double*);
    template void fftKernel8Kind2<float> (float*);
    template void fftKernel8Kind2<double> (double*);
    template void fftKernel4Forward<float> (float*);
    template void fftKernel4Forward<double> (double*);
    template void fftKernel4Backward<float> (float*);
    template void fftKernel4Backward<double> (double*);
    template void fftKernel2<float> (float*);
    template void fftKernel2<double> (double*);
}
