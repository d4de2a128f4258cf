#pragma once

#include <cmath>

#include <juce_core/juce_core.h>

/**
    The sine of the filter node's amplitude modulation: values 0.5 + 0.5 sin (2π phase) at a rate
    set per block, its phase running on across blocks and rate changes. It has the calls of the
    morphing LFO that the filter node uses (prepare, a per-block rate, getNextValue), so that the
    LFO, configured as a plain sine in single-shape mode, can take its place.
*/
class ZRKAmpModOscillator
{
public:
    /** Keeps the phase; only the rate's step depends on the sample rate. */
    void prepare (double newSampleRate, int /*maximumBlockSize*/) noexcept
    {
        sampleRate = newSampleRate;
        _updateStep();
    }

    /** Sets the rate in Hz for the coming samples. */
    void setRate (double newRateHz) noexcept
    {
        if (newRateHz != rateHz)
        {
            rateHz = newRateHz;
            _updateStep();
        }
    }

    /** The value at the present phase, then the phase advances by the given number of samples. */
    float getNextValue (int advance = 1) noexcept
    {
        const auto value = 0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * phase);
        phase += step * advance;
        phase -= std::floor (phase);
        return static_cast<float> (value);
    }

    /** The phase in cycles, 0..1. */
    double phase = 0.0;

private:
    void _updateStep() noexcept { step = sampleRate > 0.0 ? rateHz / sampleRate : 0.0; }

    double sampleRate = 44100.0, rateHz = 0.0, step = 0.0;
};
