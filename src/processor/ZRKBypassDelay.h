#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/**
    Delays the bypassed signal by the processor's reported latency, so that switching bypass keeps
    the timing of everything after the plug-in. Each run of bypassed blocks starts from silence.
*/
class ZRKBypassDelay
{
public:
    /** Sizes the line for a delay of latencySamples and clears it. Allocates: not on the audio thread. */
    void prepare (int latencySamples);

    int getDelaySamples() const noexcept { return delaySamples; }

    /** Marks the line to be cleared before the next bypassed block (after processed blocks). */
    void markStale() noexcept { needsClear = true; }

    /**
        Delays the first numInputChannels (one or two) of the buffer in place; a mono input is also
        copied to the second channel.
    */
    void process (juce::AudioBuffer<float>& buffer, int numInputChannels) noexcept;

private:
    juce::AudioBuffer<float> line;
    int delaySamples = 0;
    int writeIndex = 0;
    bool needsClear = false;
};
