#pragma once

#include "dsp_collection/synthesis/SharedTableHold.h"

namespace DspCollection
{
    /**
        A resonant state-variable filter run twice per sample, with lowpass, bandpass, highpass,
        peak and notch outputs. Cutoff and resonance glide linearly toward the values of each
        block; pink noise of about 1e-15 from filterNoiseTable keeps the states out of the
        denormal range. processLimited holds the resonance back by an envelope of the bandpass
        level, which lets it run up to self-oscillation.
    */
    class StateVariableFilter
    {
    public:
        /** The outputs set by setMode. */
        enum Mode
        {
            lowpass = 0,
            bandpass = 1,
            highpass = 2,
            peak = 3,
            notch = 4
        };

        /** Acquires the noise table; cutoff 0 stands for fLow at sample rate sr. */
        StateVariableFilter (float sr, float fLow);

        StateVariableFilter (const StateVariableFilter&) = delete;
        StateVariableFilter& operator= (const StateVariableFilter&) = delete;

        /** Gives the table back; the filter processes nothing afterwards. */
        void release() { noise.release(); }

        /** Stores n; a value outside the five modes makes processing do nothing. */
        void setMode (int n) noexcept { mode = n; }

        /** Filters count samples of io in place; cutoff and resonance run from 0 to 1. */
        void process (float* io, int count, float s, float cutoff, float resonance) noexcept;

        /** As process, with the resonance limited by the bandpass level. */
        void processLimited (float* io, int count, float s, float cutoff, float resonance) noexcept;

    private:
        /** How the two variants differ. */
        struct Variant
        {
            bool limited;
            float inputGain;
            float bandpassGain;
            float peakGain;
        };

        void _run (const Variant& variant, float* io, int count, float s, float cutoff, float damping) noexcept;

        SharedTableHold<float> noise;
        int noiseIndex;
        float bp = 0.0f;
        float lp = 0.0f;
        float energy = 0.0f;
        float d = 1.0f;
        float f = 1.0f;
        float rootFloor;
        float logSpan;
        int mode = lowpass;
    };
}
