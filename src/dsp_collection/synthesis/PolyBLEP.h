#pragma once

namespace DspCollection
{
    /**
        A sample-by-sample oscillator in double precision with fourteen waveforms. Jumps are
        corrected by a two-sample polynomial step residual (PolyBLEP) and corners by a
        polynomial slope residual (PolyBLAMP), after Valimaki et al., so that the waveforms alias
        far less than their naive forms. From a quarter of the sample rate up every waveform is a
        sine.

        Set the sample rate, the frequency and the waveform before the first sample.
    */
    class PolyBLEP
    {
    public:
        /** The waveforms. */
        enum Waveform
        {
            sine = 0,
            cosine = 1,
            triangle = 2,
            square = 3,
            rectangle = 4,
            sawtooth = 5,
            ramp = 6,
            modifiedTriangle = 7,
            modifiedSquare = 8,
            halfWaveRectifiedSine = 9,
            fullWaveRectifiedSine = 10,
            triangularPulse = 11,
            trapezoidFixed = 12,
            trapezoidVariable = 13
        };

        PolyBLEP() = default;
        virtual ~PolyBLEP() = default;

        /** Keeps the frequency while the rate changes. */
        void setSampleRate (double sampleRate);

        /** The frequency in Hz. */
        void setFrequency (double frequency);

        /** The frequency in Hz. */
        double getFrequency() const;

        /** The frequency in cycles per sample. */
        void setPhaseIncrement (double increment) { dt = increment; }

        /** The width used by waveforms 4, 7, 8, 11 and 13 (stored as given). */
        void setPulseWidth (double width) { pulseWidth = width; }

        /** One of the fourteen waveforms; any other number gives silence. */
        void setWaveform (int number) { waveform = number; }

        /** The phase in cycles: x - trunc (x) for x >= 0, x + (1 - trunc (x)) below 0. */
        void setPhase (double x);

        /** The present sample; the phase does not move. */
        double getValue() const;

        /** Advances the phase by one sample and returns it. */
        double incPhase();

        /** The present sample, then one step of the phase. */
        double nextSample();

        /** The step residual at phase x with the present increment. */
        double polyBlepResidual (double x) const;

        /** The slope residual at phase x with the present increment. */
        double polyBlampResidual (double x) const;

    private:
        double _waveformValue() const;

        int waveform = sine;
        double sampleRate = 0.0;
        double dt = 0.0;
        double amplitude = 1.0;
        double pulseWidth = 0.5;
        double t = 0.0;
    };
}
