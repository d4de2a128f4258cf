#pragma once

#include "dsp_collection/synthesis/DenormalOffsets.h"

namespace DspCollection
{
    /**
        A gain whose control value c glides linearly toward the value of each block and maps to
        the gain by one of three laws: c (law 0), c^2 (law 1) or c^4 (law 2). A change of law
        converts c so that the gain stays the same, so switching makes no jump.
    */
    class GainStage
    {
    public:
        /** Requests law n (clamped to 0 ... 2), adopted at the next block. */
        void setLaw (int n) noexcept;

        /** Multiplies count samples of io in place by the gliding gain; gain runs up to 1 and
            down to a floor of 1e-8 (law 0), 1e-4 (law 1) or 0.01 (law 2) for c. */
        void process (float* io, int count, float s, float gain) noexcept;

        /** The present control value c. */
        float getControl() const noexcept { return control; }

    private:
        DenormalOffsets offsets;
        int law = 0;
        int requestedLaw = 0;
        float control = 0.0f;
    };
}
