#pragma once

#include "dsp_collection/synthesis/DenormalOffsets.h"

namespace DspCollection
{
    /**
        Splits a signal into two outputs about 90 degrees apart over the audio band (the parts
        of an analytic signal, as a frequency shifter needs): two chains of eight allpass
        sections in z^-2, each (z^-2 - a)/(1 - a z^-2), the first chain delayed by one sample.
        Both outputs have unit gain; outA lags outB.
    */
    class PhaseSplitter
    {
    public:
        static constexpr int sections = 8;

        /** Filters count samples of in into outA and outB. */
        void process (const float* in, float* outA, float* outB, int count) noexcept;

    private:
        /** The states (s1, s2) of eight sections. */
        struct Chain
        {
            float s1[sections] = {};
            float s2[sections] = {};

            float process (float u, const float* coefficients) noexcept;
        };

        DenormalOffsets offsets;
        Chain chainA;
        Chain chainB;
        float delayedA = 0.0f;
    };
}
