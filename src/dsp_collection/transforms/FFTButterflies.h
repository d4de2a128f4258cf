#pragma once

#include <array>
#include <cstddef>

#include "dsp_collection/transforms/FFTConstants.h"

/**
    The split-radix butterflies that every stage and kernel of the complex FFT is made of. A
    butterfly works on the four points z[k], z[k+Q], z[k+2Q], z[k+3Q] of a block of M = 4Q points:
    `position` is the real index of z[k] and `quarter` the distance 2Q between the four points in
    reals. The blocks hold plain transforms (first kind) or half-bin transforms (second kind); the
    results stay in bit-reversed order.
*/
namespace DspCollection::FFTButterflies
{
    template <typename Sample>
    using Points = std::array<ComplexValue<Sample>, 4>;

    /** The four points, conjugated as they are read when conjugateInput is set. */
    template <bool conjugateInput, typename Sample>
    inline Points<Sample> read (const Sample* block, int position, int quarter) noexcept
    {
        Points<Sample> z;

        for (int q = 0; q < 4; ++q)
        {
            const auto point = ComplexValue<Sample>::load (block, position + q * quarter);
            z[std::size_t (q)] = conjugateInput ? point.conjugate() : point;
        }

        return z;
    }

    template <typename Sample>
    inline void write (Sample* block, int position, int quarter, const Points<Sample>& z) noexcept
    {
        for (int q = 0; q < 4; ++q)
            z[std::size_t (q)].store (block, position + q * quarter);
    }

    /** First kind before its twiddles: z[k] + z[k+2Q] +- (z[k+Q] + z[k+3Q]), then
        (z[k] - z[k+2Q]) +- i*(z[k+Q] - z[k+3Q]). */
    template <typename Sample>
    inline Points<Sample> sumsKind1 (const Points<Sample>& z) noexcept
    {
        const auto x0 = z[0] + z[2];
        const auto x1 = z[0] - z[2];
        const auto x2 = z[1] + z[3];
        const auto x3 = z[1] - z[3];
        return { x0 + x2, x0 - x2, x1 + x3.timesI(), x1 - x3.timesI() };
    }

    /** Second kind before its twiddles: the sums of the first kind with z[k+2Q] and z[k+3Q]
        turned by i, and the odd half turned by exp (i*pi/4) and exp (3i*pi/4). */
    template <typename Sample>
    inline Points<Sample> sumsKind2 (const Points<Sample>& z) noexcept
    {
        const auto x0 = z[0] + z[2].timesI();
        const auto x1 = z[0] - z[2].timesI();
        const auto x2 = (z[1] + z[3].timesI()) * FFTConstants::eighthTurn<Sample>();
        const auto x3 = (z[1] - z[3].timesI()) * FFTConstants::threeEighthsTurn<Sample>();
        return { x0 + x2, x0 - x2, x1 + x3, x1 - x3 };
    }

    /** First-kind butterfly of index 0, whose twiddles are 1. */
    template <bool conjugateInput = false, typename Sample>
    inline void kind1 (Sample* block, int position, int quarter) noexcept
    {
        write (block, position, quarter, sumsKind1 (read<conjugateInput> (block, position, quarter)));
    }

    /** First-kind butterfly: the last two sums turned by w1 = exp (i*theta*k) and w3 = exp (3i*theta*k). */
    template <bool conjugateInput = false, typename Sample>
    inline void kind1 (Sample* block, int position, int quarter,
                       ComplexValue<Sample> w1, ComplexValue<Sample> w3) noexcept
    {
        auto x = sumsKind1 (read<conjugateInput> (block, position, quarter));
        x[2] = x[2] * w1;
        x[3] = x[3] * w3;
        write (block, position, quarter, x);
    }

    /** Second-kind butterfly of index 0, whose twiddles are 1. */
    template <typename Sample>
    inline void kind2 (Sample* block, int position, int quarter) noexcept
    {
        write (block, position, quarter, sumsKind2 (read<false> (block, position, quarter)));
    }

    /** Second-kind butterfly: the first two sums turned by v1 = exp (i*pi*k/M), the last two
        by v3 = exp (3i*pi*k/M). */
    template <typename Sample>
    inline void kind2 (Sample* block, int position, int quarter,
                       ComplexValue<Sample> v1, ComplexValue<Sample> v3) noexcept
    {
        auto x = sumsKind2 (read<false> (block, position, quarter));
        x[0] = x[0] * v1;
        x[1] = x[1] * v1;
        x[2] = x[2] * v3;
        x[3] = x[3] * v3;
        write (block, position, quarter, x);
    }

    /** Two-point block of the first kind: (y0 + y1, y0 - y1). */
    template <typename Sample>
    inline void pairKind1 (Sample* block) noexcept
    {
        const auto y0 = ComplexValue<Sample>::load (block, 0);
        const auto y1 = ComplexValue<Sample>::load (block, 2);
        (y0 + y1).store (block, 0);
        (y0 - y1).store (block, 2);
    }

    /** Two-point block of the second kind: (y0 + i*y1, y0 - i*y1). */
    template <typename Sample>
    inline void pairKind2 (Sample* block) noexcept
    {
        const auto y0 = ComplexValue<Sample>::load (block, 0);
        const auto y1 = ComplexValue<Sample>::load (block, 2).timesI();
        (y0 + y1).store (block, 0);
        (y0 - y1).store (block, 2);
    }
}
