#pragma once

#include "engine/samples/ZRKSampleBase.h"

/**
    A sample decoded completely into memory and convertible to a playback rate, for playing on the
    audio thread without touching the file: left and right point at the channels to play (a mono
    file, or one with more than two channels, plays its first channel on both sides).
*/
class ZRKInMemorySample : public ZRKSampleBase
{
public:
    explicit ZRKInMemorySample (juce::AudioFormatManager& formats);

    /**
        Converts the held samples to newRate (keeping pitch and duration); the length becomes
        ceil(length x newRate / rate). Does nothing while unloaded, empty or already at that rate.
    */
    void resampleTo (float newRate);

    /** The samples to play on the left and right; valid while loaded. */
    const float* getLeft() const noexcept { return left; }
    const float* getRight() const noexcept { return right; }

    const juce::AudioBuffer<float>& getData() const noexcept { return data; }

protected:
    void readAllSamples() override;

private:
    void _pointChannels() noexcept;

    juce::AudioBuffer<float> data;
    const float* left = nullptr;
    const float* right = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKInMemorySample)
};
