#pragma once

#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

namespace vrex::render
{
    /**
        The level at which a rendered tail ends: the loudest sample of its last second, or of its
        last echo period where it repeats more slowly than once a second (a feedback delay with
        long echoes), so that a tail whose echoes fall between blocks still counts as sounding.
        The period is measured from the tail itself: the shortest lag at which its envelope (the
        loudest sample of every 10 ms) repeats nearly as well as at its best, over the tail's
        second half.
    */
    class TailEndLevel
    {
    public:
        explicit TailEndLevel (double sampleRate);

        /** Adds samples of every channel of a buffer, in the order they were rendered. */
        void add (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

        /** The span the level is taken over: one second, or the echo period where that is longer. */
        double windowSeconds() const;

        /** The loudest sample over the last seconds given (linear gain), to the 10 ms. */
        double loudestOver (double seconds) const;

    private:
        double _echoPeriodSeconds() const;

        const double rate;
        const int samplesPerPart;
        std::vector<float> partPeaks;
        int samplesInLastPart = 0;
    };
}
