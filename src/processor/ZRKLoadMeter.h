#pragma once

#include <atomic>
#include <optional>

#include <juce_audio_basics/juce_audio_basics.h>

/**
    Measures the share of each block's real-time budget that processing took, while enabled.
    The audio thread times blocks; any thread reads the smoothed load.
*/
class ZRKLoadMeter
{
public:
    void setEnabled (bool shouldBeEnabled) noexcept { enabled.store (shouldBeEnabled); }
    bool isEnabled() const noexcept { return enabled.load(); }

    /** Call from prepare: the budget of a block of blockSize samples at sampleRate. */
    void reset (double sampleRate, int blockSize);

    /** Starts timing a block (audio thread); a block still being timed is finished first. */
    void beginBlock() noexcept;

    /** Finishes timing the block in progress, if any (audio thread). */
    void endBlock() noexcept;

    /** The load, 0 to 1, while enabled; 0 while off. */
    float getLoad() const noexcept;

private:
    std::atomic<bool> enabled { false };
    juce::AudioProcessLoadMeasurer measurer;
    std::optional<juce::AudioProcessLoadMeasurer::ScopedTimer> timer;
};
