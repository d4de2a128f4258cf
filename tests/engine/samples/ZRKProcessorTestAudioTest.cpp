#include <gtest/gtest.h>

#include "core/ZRKGlobalInfoInterface.h"
#include "engine/samples/ZRKProcessorTestAudio.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/AudioFileFixtures.h"

/** Makes the processors created while it lives believe they run in the standalone wrapper. */
struct ScopedWrapperType
{
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    }

    ~ScopedWrapperType()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    }
};

namespace
{
    /** A ramp file: frame n holds n x step on the left and -n x step on the right, so a frame tells its index. */
    juce::File writeRamp (const juce::File& path, int numChannels, int numFrames, float step, double rate = 48000.0)
    {
        juce::AudioBuffer<float> ramp (numChannels, numFrames);
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numFrames; ++i)
                ramp.setSample (ch, i, (ch == 0 ? 1.0f : -1.0f) * static_cast<float> (i) * step);

        return vrex::test::writeWavFile (path, ramp, rate, false, 32);
    }
}

struct ZRKProcessorTestAudioStandalone : public ::testing::Test
{
    static constexpr float longStep = 1.0f / 1024.0f, shortStep = 1.0f / 128.0f;

    ScopedWrapperType wrapper { juce::AudioProcessor::wrapperType_Standalone };
    VrexAudioProcessor processor;
    juce::TemporaryFile folder;
    juce::ValueTree settings = processor.getGlobalInfo()->getTree();
    juce::ValueTree devFeatures { ZRKProcessorTestAudio::devFeaturesTreeId };

    void SetUp() override
    {
        ASSERT_TRUE (folder.getFile().createDirectory());
        settings.setProperty (ZRKProcessorTestAudio::devFeaturesModeId, true, nullptr);
        settings.appendChild (devFeatures, nullptr);
    }

    void TearDown() override { folder.getFile().deleteRecursively(); }

    juce::File child (const juce::String& name) const { return folder.getFile().getChildFile (name); }

    /** One host block through the player, under the callback lock as the processor runs it. */
    juce::AudioBuffer<float> render (ZRKProcessorTestAudio& player, float input = 0.25f, int numSamples = 256)
    {
        auto block = juce::AudioBuffer<float> (2, numSamples);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (block.getWritePointer (ch), input, numSamples);

        const juce::ScopedLock lock (processor.getCallbackLock());
        player.renderBlock (block);
        return block;
    }
};

namespace
{
    /** The frame indices a rendered block played, read back from the ramp. */
    std::vector<int> playedFrames (const juce::AudioBuffer<float>& block, float step)
    {
        std::vector<int> frames;
        for (int i = 0; i < block.getNumSamples(); ++i)
            frames.push_back (juce::roundToInt (block.getSample (0, i) / step));
        return frames;
    }
}

TEST_F (ZRKProcessorTestAudioStandalone, LoopsTheChosenSampleInPlaceOfTheInput)
{
    const auto file = writeRamp (child ("long.wav"), 2, 1000, longStep);
    settings.setProperty (ZRKProcessorTestAudio::testSamplePathId, file.getFullPathName(), nullptr);
    devFeatures.setProperty (ZRKProcessorTestAudio::playTestSampleId, true, nullptr);

    ZRKProcessorTestAudio player (&processor);
    player.prepare (48000.0);
    ASSERT_TRUE (player.isPlaying());
    ASSERT_TRUE (player.getSample()->isLoaded());

    // The shared position may start anywhere; from there frames follow each other and wrap at the end.
    std::vector<int> frames;
    for (int b = 0; b < 6; ++b)
    {
        const auto block = render (player);
        for (int i = 0; i < block.getNumSamples(); ++i)
            ASSERT_EQ (block.getSample (1, i), -block.getSample (0, i));
        const auto played = playedFrames (block, longStep);
        frames.insert (frames.end(), played.begin(), played.end());
    }

    int wraps = 0;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        if (frames[i] == 0 && frames[i - 1] == 999)
            ++wraps;
        else
            ASSERT_EQ (frames[i], frames[i - 1] + 1) << "at " << i;
    }
    EXPECT_GE (wraps, 1);

    // Turning the setting off hands the input back at the next block.
    devFeatures.setProperty (ZRKProcessorTestAudio::playTestSampleId, false, nullptr);
    EXPECT_EQ (render (player).getSample (0, 100), 0.25f);
}

TEST_F (ZRKProcessorTestAudioStandalone, SwapsInANewSampleAndRestartsWhenThePositionIsPastItsEnd)
{
    settings.setProperty (ZRKProcessorTestAudio::testSamplePathId, writeRamp (child ("long.wav"), 2, 1000, longStep).getFullPathName(), nullptr);
    devFeatures.setProperty (ZRKProcessorTestAudio::playTestSampleId, true, nullptr);
    ZRKProcessorTestAudio player (&processor);
    player.prepare (48000.0);

    // Play up to the middle of the long sample: the shared position is then well past 300.
    int frame = -1;
    for (int i = 0; i < 1000 && frame != 600; ++i)
        frame = playedFrames (render (player, 0.25f, 1), longStep)[0];
    ASSERT_EQ (frame, 600);

    // A folder is ignored; a shorter mono file replaces the sample and plays on both sides.
    const auto* before = player.getSample();
    settings.setProperty (ZRKProcessorTestAudio::testSamplePathId, folder.getFile().getFullPathName(), nullptr);
    EXPECT_EQ (player.getSample(), before);

    settings.setProperty (ZRKProcessorTestAudio::testSamplePathId, writeRamp (child ("short.wav"), 1, 300, shortStep).getFullPathName(), nullptr);
    ASSERT_EQ (player.getSample()->getLength(), 300);

    const auto block = render (player, 0.25f, 8);
    const auto frames = playedFrames (block, shortStep);
    EXPECT_EQ (frames, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ (block.getSample (1, 5), block.getSample (0, 5));
}

TEST_F (ZRKProcessorTestAudioStandalone, ConvertsTheSampleToTheHostRateAtPrepare)
{
    const auto file = writeRamp (child ("slow.wav"), 2, 1000, longStep, 44100.0);
    settings.setProperty (ZRKProcessorTestAudio::testSamplePathId, file.getFullPathName(), nullptr);

    ZRKProcessorTestAudio player (&processor);
    player.prepare (48000.0);
    EXPECT_FALSE (player.isPlaying());
    EXPECT_EQ (player.getSample()->getSampleRate(), 48000.0f);
    EXPECT_EQ (player.getSample()->getLength(), 1089); // ceil (1000 x 48000 / 44100)

    // The next prepare converts from the rate it holds.
    player.prepare (96000.0);
    EXPECT_EQ (player.getSample()->getLength(), 2178);

    // Without the play setting, nothing replaces the input.
    EXPECT_EQ (render (player).getSample (1, 10), 0.25f);
}

TEST (ZRKProcessorTestAudio, OutsideTheStandaloneBuildNeverLoadsOrPlays)
{
    VrexAudioProcessor processor;
    juce::TemporaryFile file (".wav");
    writeRamp (file.getFile(), 2, 100, 0.01f);
    auto settings = processor.getGlobalInfo()->getTree();
    settings.setProperty (ZRKProcessorTestAudio::devFeaturesModeId, true, nullptr);
    settings.setProperty (ZRKProcessorTestAudio::testSamplePathId, file.getFile().getFullPathName(), nullptr);
    juce::ValueTree devFeatures (ZRKProcessorTestAudio::devFeaturesTreeId);
    devFeatures.setProperty (ZRKProcessorTestAudio::playTestSampleId, true, nullptr);
    settings.appendChild (devFeatures, nullptr);

    ZRKProcessorTestAudio player (&processor);
    player.prepare (48000.0);
    EXPECT_EQ (player.getSample(), nullptr);

    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    player.renderBlock (block);
    EXPECT_EQ (block.getMagnitude (0, 64), 0.0f);
}
