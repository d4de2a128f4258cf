#pragma once

#include <atomic>
#include <limits>

#include "graph/ZRKBlockSplitter.h"
#include "processor/ZRKBypassDelay.h"
#include "processor/ZRKFunctionalFadeOut.h"
#include "processor/ZRKLoadMeter.h"
#include "processor/ZRKPluginState.h"
#include "processor/ZRKProcessorManagers.h"
#include "processor/ZRKProcessorOversampling.h"

class ZRKProcessorTestAudio;

/**
    The processor layer that runs the audio path: the product graph between the up- and
    down-sampling of the oversampling stage, MIDI moved onto the oversampled timeline and back,
    the reported latency with a matching bypass delay, the fade gate and load meter, and the tempo
    and transport the host reports.

    The audio thread never prepares: a change of the oversampling factor or the internal block
    size, or a new graph latency, is handed to the message thread, and the output stays silent
    until the new preparation is in place (then fades back in). Where no real-time deadline
    applies (processing on the message thread, or offline), the work is done in place.
*/
class ZRKProcessorBase : public ZRKProcessorManagers,
                         private juce::AsyncUpdater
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

    /** Answered on the host's thread without waiting for another thread of the plug-in (ZRKPluginState). */
    void getStateInformation (juce::MemoryBlock& destData) override;

    /**
        Read, checked and handed over on the host's thread without waiting (ZRKPluginState): the
        host parameters read the restored values on return, the message thread applies the rest,
        and a block without a deadline plays all of it (see processBlock).
    */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** The longest tail among the graph's nodes (the feedback delay's ringing); the nodes tell the host of changes. */
    double getTailLengthSeconds() const override;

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

    /**
        The longest a prepare or block without a deadline (an offline render) waits for the message
        thread to park, so that a restore the host made on another thread is applied before it;
        past it the block plays what is in place and the message thread applies the restore later.
    */
    static constexpr int pendingRestoreWaitMilliseconds = 1000;

    /** The oversampling stage as last prepared (read-only view for tests and meters). */
    const ZRKProcessorOversampling& getOversampling() const noexcept { return oversampling; }

    /** The internal block size the graph was last prepared with. */
    int getInternalBlockSize() const noexcept { return internalBlockSize.load(); }

protected:
    /** Applies the restores the host made on other threads; only where the message thread's state may be touched. */
    void applyPendingRestores() { pluginState.applyPendingRestores(); }

private:
    void handleAsyncUpdate() override;

    void _prepare (double sampleRate, int maximumBlockSize, bool logSettings);
    void _logUnsupportedStreamOnce (double sampleRate, int maximumBlockSize);
    void _prepareGraph();
    void _updateLatency();
    bool _mayPrepareHere() const noexcept;

    /**
        Runs work at once where no real-time deadline applies and no prepare is under way;
        otherwise raises the request and hands it to the message thread.
    */
    void _tryInPlace (std::atomic<bool>& deferredRequest, void (ZRKProcessorBase::*work)());
    void _serveSettingChanges();
    void _applyRestoresWithoutDeadline();
    void _readPlayHead (int numSamples) noexcept;
    void _serveGraphRequests() noexcept;
    void _processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numSamples, bool inputIsClear) noexcept;
    void _processSplit (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool inputIsClear) noexcept;
    juce::AudioBuffer<float> _gatherInput (const juce::AudioBuffer<float>& buffer, int numSamples, bool inputIsClear) noexcept;
    void _runFadeGate (juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    juce::WaitableEvent fadeOutFinished;

    /** Plays the developer's looping test sample in place of the input (standalone build only). */
    std::unique_ptr<ZRKProcessorTestAudio> testAudio;

    ZRKLoadMeter loadMeter;
    ZRKFunctionalFadeOut fadeOut;
    ZRKProcessorOversampling oversampling;
    ZRKBypassDelay bypassDelay;
    ZRKPluginState pluginState { this };

    /** The graph's two-channel input, filled from the host's main input each block. */
    juce::AudioBuffer<float> inputBuffer;

    /** Runs a host block longer than the prepared size in parts. */
    ZRKBlockSplitter blockSplitter;

    /** The stream of the last prepare, for re-prepares the settings ask for; guarded by prepareLock. */
    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;

    /** Serialises prepares between the host's thread and the message thread; the audio thread never takes it. */
    juce::CriticalSection prepareLock;

    /** Set while a re-prepare is asked for or running off the audio thread: the output stays silent meanwhile. */
    std::atomic<bool> reprepareRequested { false };
    std::atomic<bool> preparing { false };

    /** Set while a prepare or block waits to apply a restore: a fade-out started meanwhile has no block to play its ramp. */
    std::atomic<bool> blockWaitsForRestore { false };

    /** The count of restores when a wait for the message thread last gave up (ZRKPluginState::getNumRestores); none yet. */
    std::atomic<juce::uint32> restoresGivenUpOn { std::numeric_limits<juce::uint32>::max() };

    /**
        Guards the fade gate between the audio thread, which runs it, and the threads that start
        fades; held for a few instructions, never while waiting for anything. Not the callback
        lock: a block without a deadline may hold that one while it waits for the message thread.
    */
    juce::SpinLock fadeLock;

    /** Set when a completed fade-out suspended processing; the next fade-in resumes it. */
    std::atomic<bool> suspendedByFade { false };

    /** Set by a prepare at a rate that is not finite or outside the supported ones: the output stays silent until a valid prepare. */
    std::atomic<bool> streamUnsupported { false };

    /** A prepare with an unsupported rate or block size is logged once per instance. */
    std::atomic<bool> unsupportedStreamLogged { false };

    /** Set by the audio thread when the graph's latency changed; the message thread tells the host. */
    std::atomic<bool> latencyUpdateRequested { false };

    std::atomic<int> reportedLatency { 0 };
    std::atomic<int> internalBlockSize { 0 };
    std::atomic<bool> clipOversampledOutput { false };
    std::atomic<bool> passMidiOutput { true };
    std::atomic<bool> hasProcessed { false };
    std::atomic<float> hostBpm { 120.0f };
    std::atomic<bool> transportJumped { false };
    juce::int64 expectedPlayPosition = 0;

    /** The host's playing state as this block and the previous one saw it; audio thread only. */
    bool hostIsPlaying = false;
    bool lastHostIsPlaying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessorBase)
};
