#pragma once

#include "dsp_collection/synthesis/DenormalOffsets.h"

namespace DspCollection
{
    /**
        The product of two signals, smoothed by a two-point average with a pole (unity gain at
        DC), followed by a DC blocker of about 5 Hz: the block passes the product's changes and
        removes its DC.
    */
    class RingModulator
    {
    public:
        /** For the sample rate sr (rates below 62.8 Hz count as 62.8). */
        explicit RingModulator (float sr);

        /** out = the smoothed product of inA and inB, without its DC, for count samples. */
        void process (const float* inA, const float* inB, float* out, int count) noexcept;

    private:
        DenormalOffsets offsets;
        float a1 = 0.0f;
        float b1 = 0.0f;
        float m = 0.0f;
        float h = 0.0f;
        float k;
    };
}
