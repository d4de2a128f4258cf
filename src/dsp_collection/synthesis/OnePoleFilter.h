#pragma once

#include "dsp_collection/synthesis/DenormalOffsets.h"

namespace DspCollection
{
    /**
        A topology-preserving (trapezoidal) one-pole filter with lowpass and highpass outputs
        whose cutoff runs exponentially from fLow (cutoff 0) to nearly half the sample rate
        (cutoff 1) and glides linearly toward the value of each block. Both outputs share the
        state: an instance serves one of them.
    */
    class OnePoleFilter
    {
    public:
        /** Cutoff 0 stands for fLow at sample rate sr. */
        OnePoleFilter (float sr, float fLow);

        /** Lowpass-filters count samples of io in place. */
        void processLowpass (float* io, int count, float s, float cutoff) noexcept;

        /** Highpass-filters count samples of io in place. */
        void processHighpass (float* io, int count, float s, float cutoff) noexcept;

    private:
        template <bool highpass>
        void _run (float* io, int count, float s, float cutoff) noexcept;

        DenormalOffsets offsets;
        float z = 0.0f;
        float root = 0.0f;
        float rootFloor;
        float logSpan;
    };
}
