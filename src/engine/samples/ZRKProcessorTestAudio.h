#pragma once

#include <atomic>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKProcessorAccess.h"
#include "engine/samples/ZRKInMemorySample.h"

/**
    The test-sample player, a developer aid of the standalone build: while the developer setting
    PLAY_STANDALONE_TEST_SAMPLE is on, it replaces the first two channels of every host block with
    a looping sample chosen in the machine-wide settings (STANDALONE_TEST_SAMPLE_PATH_ID). In the
    plug-in builds it exists but never loads or plays anything.

    The sample is decoded and converted to the host rate off the audio thread; a new one is
    swapped in under the processor's callback lock, so the audio thread only copies floats.
*/
class ZRKProcessorTestAudio : public ZRKProcessorAccess,
                              public juce::ValueTree::Listener
{
public:
    /** Only in the standalone build: makes the sample and listens to the machine-wide settings. */
    explicit ZRKProcessorTestAudio (ZRKProcessorInterface* owner);
    ~ZRKProcessorTestAudio() override;

    /** Follows the play setting and loads a newly chosen sample (message thread). */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Part of the processor's prepare: takes the host rate and loads or converts the sample for it. */
    void prepare (double sampleRate);

    /** Audio thread, under the processor's callback lock: replaces channels 0 and 1 with the sample. */
    void renderBlock (juce::AudioBuffer<float>& block) noexcept;

    bool isPlaying() const noexcept { return playing.load(); }

    /** The sample in use, or null outside the standalone build. */
    const ZRKInMemorySample* getSample() const noexcept { return sample.get(); }

    static const juce::Identifier playTestSampleId, testSamplePathId, devFeaturesModeId, devFeaturesTreeId;

private:
    static bool _readPlaySetting (const juce::ValueTree& settingsCopy);
    static bool _namesExistingFile (const juce::String& path);

    const bool standalone;
    juce::ValueTree settings;
    double playbackRate = 0.0;
    std::atomic<bool> playing { false };
    std::unique_ptr<ZRKInMemorySample> sample;

    /** Keeps prepare and a sample change apart; never taken on the audio thread. */
    juce::CriticalSection sampleLock;

    /** The next frame to play, one for the whole process; not reset when the sample changes. */
    static std::atomic<int> playPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessorTestAudio)
};
