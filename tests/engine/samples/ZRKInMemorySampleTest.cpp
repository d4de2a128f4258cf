/*
 * Checks how an audio file is loaded whole into memory, played as a left and right side, and
 * converted to another sample rate. Each test writes its own files into a temporary folder, loads
 * one by its full path through the processor's format manager, and then looks at the result code,
 * the loaded flag and the sample data. Conversion works on what an earlier load left in the
 * sample, so a successful load has to come first. The converted tone is judged by its length, its
 * measured frequency and its phase.
 */
#include <cmath>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/samples/ZRKInMemorySample.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/AudioFileFixtures.h"
#include "support/PipeWriterRelease.h"

struct ZRKInMemorySampleFiles : public ::testing::Test
{
    juce::TemporaryFile folder;
    VrexAudioProcessor processor;
    // Bound while the fixture is being built, so the processor must be declared before it.
    juce::AudioFormatManager& formats = *processor.getAudioFormatManager();

    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    void TearDown() override { folder.getFile().deleteRecursively(); }

    juce::File child (const juce::String& name) const { return folder.getFile().getChildFile (name); }
};

namespace
{
    /** Frequency from the spacing of the first and last rising zero crossings, interpolated. */
    double measureFrequency (const float* samples, int numSamples, double rate)
    {
        // At least two rising crossings are needed. With a single one, first equals last and the
        // final division is 0 / 0, which gives NaN and fails the caller's EXPECT_NEAR.
        double first = -1.0, last = -1.0;
        int crossings = 0;

        for (int i = 1; i < numSamples; ++i)
        {
            // A sample of exactly zero counts as the upper side, so a crossing that lands on it is
            // counted once. It also keeps the divisor below from being zero.
            if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            {
                // Straight-line interpolation between the two samples: with -0.2 at index 10 and
                // 0.6 at index 11, t is 10 + -0.2 / -0.8 = 10.25.
                const auto t = (i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
                if (crossings++ == 0)
                    first = t;
                last = t;
            }
        }

        // n crossings enclose n - 1 periods. Eleven crossings spread over 480 samples at 48000 Hz
        // give 10 * 48000 / 480 = 1000 Hz.
        return (crossings - 1) * rate / (last - first);
    }
}

TEST_F (ZRKInMemorySampleFiles, ReportsEachLoadResult)
{
    const auto tone = vrex::test::makeTestSignal (2, 100, 44100.0);
    vrex::test::writeWavFile (child ("tone.wav"), tone, 44100.0);
    vrex::test::writeWavFile (child ("tone.hv_table"), tone, 44100.0, true);
    child ("notes.txt").replaceWithText ("not audio");
    child ("broken.wav").replaceWithText ("not audio either");
    // A folder with an audio extension gets past the extension check and has to fail later, when
    // no reader can be made. The folder without an extension stops at the check itself.
    child ("folder.wav").createDirectory();
    child ("plain folder").createDirectory();

    struct Case { juce::String path; int result; };
    const Case cases[] {
        { child ("tone.wav").getFullPathName(), ZRKSampleBase::loadSucceeded },
        { child ("tone.hv_table").getFullPathName(), ZRKSampleBase::loadSucceeded },
        { {}, ZRKSampleBase::nothingAtPath },
        { child ("missing.wav").getFullPathName(), ZRKSampleBase::nothingAtPath },
        { "relative/tone.wav", ZRKSampleBase::nothingAtPath },
        { child ("notes.txt").getFullPathName(), ZRKSampleBase::noFormatForExtension },
        { child ("plain folder").getFullPathName(), ZRKSampleBase::noFormatForExtension },
        { child ("broken.wav").getFullPathName(), ZRKSampleBase::noReader },
        { child ("folder.wav").getFullPathName(), ZRKSampleBase::noReader },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        // A new sample for each case, so that no loaded state carries over from the one before.
        ZRKInMemorySample sample (formats);
        EXPECT_EQ (sample.loadFromFile (c.path), c.result);
        EXPECT_EQ (sample.isLoaded(), c.result == ZRKSampleBase::loadSucceeded);
    }
}

// Opening a pipe for reading normally blocks until some process opens it for writing, so a loader
// that simply opened the path would hang here.
TEST_F (ZRKInMemorySampleFiles, APipeInTheFilesPlaceIsRefusedWithoutWaitingForAWriter)
{
    const auto pipe = child ("piped.wav");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    ZRKInMemorySample sample (formats);
    // Starts as success, so the check below fails if the load never stores a result.
    int result = ZRKSampleBase::loadSucceeded;

    EXPECT_TRUE (vrex::test::endsWithoutAWriterOnThePipe (pipe, [&] { result = sample.loadFromFile (pipe.getFullPathName()); }));
    // Any failure code will do; the test does not fix which one a pipe gives.
    EXPECT_NE (result, ZRKSampleBase::loadSucceeded);
    EXPECT_FALSE (sample.isLoaded());
}

TEST_F (ZRKInMemorySampleFiles, AFailedLoadLeavesTheSampleUnloaded)
{
    vrex::test::writeWavFile (child ("tone.wav"), vrex::test::makeTestSignal (2, 100, 44100.0), 44100.0);
    child ("broken.wav").replaceWithText ("not audio");

    ZRKInMemorySample sample (formats);
    ASSERT_EQ (sample.loadFromFile (child ("tone.wav").getFullPathName()), ZRKSampleBase::loadSucceeded);
    EXPECT_EQ (sample.getLength(), 100);

    // Loads into the sample that already holds the tone, so the loaded flag has to go from true
    // back to false.
    EXPECT_EQ (sample.loadFromFile (child ("broken.wav").getFullPathName()), ZRKSampleBase::noReader);
    EXPECT_FALSE (sample.isLoaded());

    // Converting an unloaded sample does nothing.
    sample.resampleTo (48000.0f);
    // The length and rate of the first load remain after the failed one. A conversion that did run
    // would give about 100 * 48000 / 44100, or 109 frames, and a rate of 48000.
    EXPECT_EQ (sample.getLength(), 100);
    EXPECT_EQ (sample.getSampleRate(), 44100.0f);
}

TEST_F (ZRKInMemorySampleFiles, PlaysTheFirstChannelOnBothSidesUnlessTheFileIsStereo)
{
    for (const int numChannels : { 1, 2, 3 })
    {
        SCOPED_TRACE (numChannels);
        const auto signal = vrex::test::makeTestSignal (numChannels, 64, 44100.0);
        // Written at 32 bits because the samples are compared exactly below, and rounding to fewer
        // bits could make them differ.
        const auto file = vrex::test::writeWavFile (child ("signal.wav"), signal, 44100.0, false, 32);

        ZRKInMemorySample sample (formats);
        ASSERT_EQ (sample.loadFromFile (file.getFullPathName()), ZRKSampleBase::loadSucceeded);
        EXPECT_EQ (sample.getNumChannels(), numChannels);

        for (int i = 0; i < 64; ++i)
        {
            ASSERT_EQ (sample.getLeft()[i], signal.getSample (0, i));
            // The second channel is used only when there are exactly two. With three channels the
            // right side plays channel 0 again, as it does for mono.
            ASSERT_EQ (sample.getRight()[i], signal.getSample (numChannels == 2 ? 1 : 0, i));
        }
    }
}

// One second is 44100 frames before and 48000 after. A 1000 Hz cycle then lasts 48 frames, and the
// phase check steps by 97 = 2 * 48 + 1, so successive checks move through the cycle one frame at a
// time. It leaves out the first and last 1000 frames.
TEST_F (ZRKInMemorySampleFiles, ConvertsASecondAt44100HzToExactly48000FramesOfTheSameTone)
{
    const auto file = vrex::test::writeWavFile (child ("second.hv_wav"),
                                                vrex::test::makeTestSignal (2, 44100, 44100.0, 1000.0, 0.5f), 44100.0, true);
    ZRKInMemorySample sample (formats);
    ASSERT_EQ (sample.loadFromFile (file.getFullPathName()), ZRKSampleBase::loadSucceeded);

    sample.resampleTo (48000.0f);

    EXPECT_EQ (sample.getLength(), 48000);
    EXPECT_EQ (sample.getSampleRate(), 48000.0f);
    EXPECT_NEAR (measureFrequency (sample.getLeft(), 48000, 48000.0), 1000.0, 0.01);
    // The right channel carries twice the frequency, so the tolerance is doubled to keep the same
    // relative accuracy.
    EXPECT_NEAR (measureFrequency (sample.getRight(), 48000, 48000.0), 2000.0, 0.02);

    // No latency: the tone keeps its phase against the start of the file.
    for (int j = 1000; j < 47000; j += 97)
        ASSERT_NEAR (sample.getLeft()[j], 0.5 * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * j / 48000.0), 2.0e-4);
}
