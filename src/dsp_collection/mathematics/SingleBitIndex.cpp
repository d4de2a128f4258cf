/*
 * Multiplying by a power of two shifts the constant left, so its top five bits pick a table entry:
 * v = 8 selects entry 7, which holds 3.
 */
#include "dsp_collection/mathematics/SingleBitIndex.h"

namespace DspCollection
{
    namespace
    {
        constexpr std::uint32_t deBruijnSequence = 0x077CB531u;
        constexpr int indexShift = 27;
        constexpr int bitPositions[32] = { 0, 1, 28, 2, 29, 14, 24, 3, 30, 22, 20, 15, 25, 17, 4, 8,
                                           31, 27, 13, 23, 21, 19, 16, 7, 26, 12, 18, 6, 11, 5, 10, 9 };
    }

    int singleBitIndex (std::uint32_t v)
    {
        return bitPositions[static_cast<std::uint32_t> (v * deBruijnSequence) >> indexShift];
    }
}
