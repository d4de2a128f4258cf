#pragma once

#include <cstdint>

#include "dsp_collection/synthesis/SharedTable.h"

/**
    The five lookup tables the synthesis blocks share, each built on first use behind its own
    lock (see SharedTable).
*/
namespace DspCollection
{
    /** Taps and phases of the interpolation table: row k (phase k/2048) holds ten taps. */
    constexpr int sincTableTaps = 10;
    constexpr int sincTablePhases = 2048;

    /** Length of each pink-noise table; a power of two, read with noiseTableMask. */
    constexpr int noiseTableSize = 4096;
    constexpr int noiseTableMask = noiseTableSize - 1;

    /** Half a cosine cycle in 16384 steps, both ends included. */
    constexpr int cosineTableSize = 16385;

    /** Entries of the step residual: entry k stands for a distance of k/2048 samples. */
    constexpr int stepResidualTableSize = 4096;

    /** The Kaiser-windowed sinc of the sample voice, phase-major. */
    SharedTable<float>& sincInterpolationTable();

    /** Pink noise of about 1e-15 that the state-variable filter adds to its input. */
    SharedTable<float>& filterNoiseTable();

    /** The ladder filter's own copy of such noise. */
    SharedTable<float>& ladderNoiseTable();

    /** cos (i pi/16384) 16383, i = 0 ... 16384. */
    SharedTable<std::int16_t>& cosineTable();

    /** A polynomial step residual times 2^31, falling from about 2^31 to about 0 at entry 3072. */
    SharedTable<float>& stepResidualTable();

    /** Where a user of a noise table starts reading: successive users start 2531 apart. */
    constexpr int noiseStartOffset (int previousUsers) noexcept
    {
        return static_cast<int> ((static_cast<unsigned> (previousUsers) * 2531u) & noiseTableMask);
    }
}
