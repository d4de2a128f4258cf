#pragma once

#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>

/** The meter level of a block: the mean of the two channels' RMS values in decibels. */
namespace ZRKBlockLevel
{
    /** The level that silence reads as, and the floor of every reading. */
    inline constexpr float silenceDecibels = -100.0f;

    /** The RMS of the first numSamples of a channel; 0 for a missing channel, no samples or a cleared buffer. */
    inline double channelRms (const juce::AudioBuffer<float>& buffer, int channel, int numSamples) noexcept
    {
        if (channel >= buffer.getNumChannels() || numSamples <= 0 || buffer.hasBeenCleared())
            return 0.0;

        const auto* samples = buffer.getReadPointer (channel);
        double sum = 0.0;

        for (int i = 0; i < numSamples; ++i)
            sum += static_cast<double> (samples[i] * samples[i]);

        return std::sqrt (sum / numSamples);
    }

    /** 20 log10 of the mean of both channels' RMS, not below silenceDecibels. */
    inline float decibels (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
    {
        const auto level = (channelRms (buffer, 0, numSamples) + channelRms (buffer, 1, numSamples)) * 0.5;

        if (level <= 0.0)
            return silenceDecibels;

        return juce::jmax (silenceDecibels, static_cast<float> (20.0 * std::log10 (level)));
    }
}
