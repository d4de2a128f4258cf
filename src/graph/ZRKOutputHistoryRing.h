#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>

/**
    One channel of recent output values of a node (one value per block), for displays. Sized to
    one second of blocks' worth of places at prepare; the oldest value goes when it is full.
*/
struct ZRKOutputHistoryRing
{
    /** Gives the ring one place per sample of a second (rate truncated) and empties it. */
    void prepare (double sampleRate);

    /** Appends one value, dropping the oldest when full. Audio thread; allocates nothing. */
    void write (float value) noexcept;

    int capacity = 0;
    int channels = 0;
    std::atomic<int> count { 0 };
    int writeIndex = 0;
    int readIndex = 0;
    int writtenCount = 0;
    juce::AudioBuffer<float> buffer;
};
