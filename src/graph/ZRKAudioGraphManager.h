#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "graph/ZRKAudioGraphManagerInterface.h"

/**
    The processing graph and its manager. Until the node graph exists this is a pass-through with
    a latency of 0: the block leaves as it came, audio and MIDI alike.
*/
class ZRKAudioGraphManager : public ZRKAudioGraphManagerInterface,
                             private ZRKProcessorAccess
{
public:
    explicit ZRKAudioGraphManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    void prepareToPlay (double sampleRate, int maximumBlockSize);
    void releaseResources() noexcept;
    void reset() noexcept {}
    void setNonRealtime (bool isNonRealtime) noexcept { nonRealtime.store (isNonRealtime); }
    void setPlayHead (juce::AudioPlayHead* newPlayHead) noexcept { playHead = newPlayHead; }

    /** Renders one block in place. */
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) noexcept {}

    /** The graph's latency at its own (oversampled) rate. */
    int getLatencySamples() const noexcept { return 0; }

    bool isPrepared() const noexcept { return prepared.load(); }

private:
    ZRKLifecycleMark lifecycle { "ZRKAudioGraphManager" };
    std::atomic<bool> prepared { false };
    std::atomic<bool> nonRealtime { false };
    juce::AudioPlayHead* playHead = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKAudioGraphManager)
};
