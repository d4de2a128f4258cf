#pragma once

#include <atomic>

#include "core/ZRKBypassDelay.h"
#include "core/ZRKFunctionalFadeOut.h"
#include "core/ZRKLoadMeter.h"
#include "core/ZRKPluginState.h"
#include "core/ZRKProcessorManagers.h"

/**
    The processor layer that runs the audio path: prepare, process and state, the fade gate and
    load meter, and the tempo and transport the host reports.
*/
class ZRKProcessorBase : public ZRKProcessorManagers
{
public:
    ZRKProcessorBase();
    ~ZRKProcessorBase() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    void setNonRealtime (bool isNonRealtime) noexcept override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void startFadeIn() override;
    void startFadeOut() override;
    float getProcessingLoad() override { return loadMeter.getLoad(); }
    void setLoadMeterEnabled (bool enabled) override { loadMeter.setEnabled (enabled); }
    float getHostBpm() override { return hostBpm.load(); }
    bool hasTransportJumped() override { return transportJumped.load(); }
    void startUpdateCheck() override;
    void setClipOversampledOutput (bool shouldClip) override { clipOversampledOutput.store (shouldClip); }
    void setPassMidiOutput (bool shouldPass) override { passMidiOutput.store (shouldPass); }

    /** The longest a fade-out waits on the message thread for the audio path to finish the ramp. */
    static constexpr int fadeOutWaitMilliseconds = 200;

private:
    void _buildGraph();
    void _readPlayHead (int numSamples) noexcept;
    void _serveGraphRequests() noexcept;
    juce::AudioBuffer<float> _gatherInput (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept;
    void _runFadeGate (juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    juce::WaitableEvent fadeOutFinished;
    ZRKLoadMeter loadMeter;
    ZRKFunctionalFadeOut fadeOut;
    ZRKBypassDelay bypassDelay;
    ZRKPluginState pluginState { this };

    /** The graph's two-channel input, filled from the host's main input each block. */
    juce::AudioBuffer<float> inputBuffer;

    std::atomic<bool> clipOversampledOutput { false };
    std::atomic<bool> passMidiOutput { true };
    std::atomic<bool> hasProcessed { false };
    std::atomic<float> hostBpm { 120.0f };
    std::atomic<bool> transportJumped { false };
    juce::int64 expectedPlayPosition = 0;

    /** The host's playing state and the tempo scalar as the previous block saw them; audio thread only. */
    bool hostIsPlaying = false;
    bool lastHostIsPlaying = false;
    float lastTempoScalar = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessorBase)
};
