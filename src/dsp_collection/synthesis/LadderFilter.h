#pragma once

#include "dsp_collection/synthesis/SharedTableHold.h"

namespace DspCollection
{
    /**
        A four-stage lowpass ladder run twice per sample, with resonance feedback, a mapping from
        the cutoff coefficient to the stage coefficient that follows the cutoff's glide per
        sample, soft clipping inside the ladder, limiting of its input by a tracked energy and a
        decimating output filter. Cutoff and resonance glide linearly toward the values of each
        block; pink noise of about 1e-15 from ladderNoiseTable keeps the states out of the
        denormal range.
    */
    class LadderFilter
    {
    public:
        /** Acquires the noise table; cutoff 0 stands for fLow at sample rate sr. */
        LadderFilter (float sr, float fLow);

        LadderFilter (const LadderFilter&) = delete;
        LadderFilter& operator= (const LadderFilter&) = delete;

        /** Gives the table back; the filter processes nothing afterwards. */
        void release() { noise.release(); }

        /** Filters count samples of io in place; cutoff and resonance run from 0 to 1. */
        void process (float* io, int count, float s, float cutoff, float resonance) noexcept;

    private:
        /** One pass of u through the four stages with stage coefficient g; returns the last
            stage's output. */
        float _stages (float u, float g) noexcept;

        SharedTableHold<float> noise;
        int noiseIndex;
        float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
        float y4 = 0.0f;
        float energy = 0.0f;
        float outputState = 0.0f;
        float zB = 0.0f, zA = 0.0f;
        float rootFloor;
        float logSpan;
        float f = 1.0f;
        float r = 0.0f;
        float previousInput = 0.0f;
    };
}
