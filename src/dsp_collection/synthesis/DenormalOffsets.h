#pragma once

namespace DspCollection
{
    /**
        Sixteen tiny offsets that a block adds to its signal, one per sample, so that its states
        never decay into the denormal range: eight pairs of an even-sample value between 1e-15
        and 1.5e-15 and an odd-sample value between -4e-16 and 1e-16, drawn from the uniform
        noise generator. A block takes the next pair at the start of every processed block.
    */
    class DenormalOffsets
    {
    public:
        /** The offsets of one block: even for the even samples (0, 2, ...), odd for the others. */
        struct Pair
        {
            float even;
            float odd;

            /** The offset of sample i of the block. */
            float forSample (int i) const noexcept { return (i & 1) == 0 ? even : odd; }
        };

        /** Draws the sixteen values. */
        DenormalOffsets();

        /** The pair for the next block; the pairs repeat after eight blocks. */
        Pair nextPair() noexcept
        {
            const Pair pair { values[pairIndex], values[pairIndex + 1] };
            pairIndex = (pairIndex + 2) & lastPairIndex;
            return pair;
        }

    private:
        static constexpr int count = 16;
        static constexpr int lastPairIndex = count - 2;

        float values[count];
        int pairIndex = 0;
    };
}
