#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vrex::hosting
{
    /**
        The render tool's default input: a stereo logarithmic sine sweep from 20 Hz to 20 kHz at
        -6 dBFS, with a drum-like burst (a decaying 60 Hz thump plus a noise click) every half
        second on top. Deterministic: the noise has a fixed seed.
    */
    juce::AudioBuffer<float> makeTestSignal (double sampleRate, double seconds);
}
