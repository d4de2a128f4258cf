#pragma once

#include "dsp_collection/synthesis/PinkingFilter.h"

namespace DspCollection
{
    /** White noise, uniform on [-1, 1) from the process-wide generator, or that noise made pink
        by this source's own pinking filter. */
    class NoiseSource
    {
    public:
        /** Pink for n above 0, else white. */
        void setPink (int n) noexcept { pink = n > 0; }

        /** Writes count samples; a count of zero or less writes nothing. */
        void process (float* out, int count);

    private:
        PinkingFilter pinking;
        bool pink = false;
    };
}
