/*
 * Checks that scrambled WAV data opens through the processor's format manager and decodes to the
 * same samples as the plain form. The fixture gives each test a temporary folder, a processor with
 * its registered formats and a two-channel signal; the tests write files into the folder and let
 * the manager choose the format. The last two tests call the format object directly, to check who
 * owns the stream after a failed open and what the format reports about itself.
 */
#include <gtest/gtest.h>

#include "engine/samples/ZRKHalvornWavFormat.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/AudioFileFixtures.h"

namespace
{
    constexpr double fileRate = 44100.0;
}

struct ZRKHalvornWavFormatFiles : public ::testing::Test
{
    juce::TemporaryFile folder;
    VrexAudioProcessor processor;
    // Refers to an object obtained from the processor, so the processor has to be declared above
    // it.
    juce::AudioFormatManager& formats = *processor.getAudioFormatManager();
    const juce::AudioBuffer<float> signal = vrex::test::makeTestSignal (2, 3000, fileRate);

    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    // The temporary file object does not delete a folder that still has files in it, so the
    // contents are removed here first.
    void TearDown() override { folder.getFile().deleteRecursively(); }

    juce::File writeScrambled (const juce::String& name, int bitsPerSample = 24)
    {
        // The fourth argument turns scrambling on; the tests that need plain bytes call the helper
        // without it.
        return vrex::test::writeWavFile (folder.getFile().getChildFile (name), signal, fileRate, true, bitsPerSample);
    }
};

TEST_F (ZRKHalvornWavFormatFiles, DecodesTheSamplesTheFrameworkWroteThroughBothExtensions)
{
    for (const auto* name : { "tone.hv_wav", "table.hv_table" })
    {
        SCOPED_TRACE (name);
        const auto file = writeScrambled (name);

        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->getFormatName(), "WAV file");
        EXPECT_EQ (reader->sampleRate, fileRate);
        ASSERT_EQ (reader->lengthInSamples, signal.getNumSamples());

        // The file holds the signal at 24 bits, as the plain writer would have stored it.
        const auto decoded = vrex::test::readAll (*reader);
        std::unique_ptr<juce::AudioFormatReader> plain (juce::WavAudioFormat().createReaderFor (
            new juce::MemoryInputStream (vrex::test::writeWavBytes (signal, fileRate), true), true));
        const auto expected = vrex::test::readAll (*plain);
        plain.reset();

        // Both sides were rounded to 24 bits before decoding, so they have to match exactly.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < signal.getNumSamples(); ++i)
                ASSERT_EQ (decoded.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << " frame " << i;

        // Against the unrounded signal a tolerance is needed. A 24-bit step is 2^-23, about
        // 1.2e-7, so 1.0e-6 leaves room for roughly eight steps.
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_NEAR (decoded.getSample (0, i), signal.getSample (0, i), 1.0e-6f);
    }
}

// The pieces cover frames 2500 to 2832, then 1201 to 1217, then frame 0, and finally jump forward
// to 2999, the last of the 3000 frames. They are compared with a full read of the same file, so
// the 16-bit rounding is the same on both sides.
TEST_F (ZRKHalvornWavFormatFiles, ReadsTheSameFramesAfterASeek)
{
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (writeScrambled ("seek.hv_wav", 16)));
    ASSERT_NE (reader, nullptr);
    const auto whole = vrex::test::readAll (*reader);

    // Read backwards in odd pieces: every piece makes the reader seek.
    for (const auto& [start, count] : { std::pair { 2500, 333 }, { 1201, 17 }, { 0, 1 }, { 2999, 1 } })
    {
        SCOPED_TRACE (start);
        juce::AudioBuffer<float> piece (2, count);
        ASSERT_TRUE (reader->read (&piece, 0, count, start, true, true));

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < count; ++i)
                ASSERT_EQ (piece.getSample (ch, i), whole.getSample (ch, start + i));
    }
}

TEST_F (ZRKHalvornWavFormatFiles, ScrambledBytesUnderAPlainExtensionAndPlainBytesUnderOursGiveNoReader)
{
    // The unique_ptr frees a reader that is returned unexpectedly, so a failed check does not also
    // leak.
    EXPECT_EQ (std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (writeScrambled ("scrambled.wav"))), nullptr);

    const auto plain = vrex::test::writeWavFile (folder.getFile().getChildFile ("plain.hv_wav"), signal, fileRate);
    EXPECT_EQ (std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (plain)), nullptr);

    // An ordinary WAV still goes to the plain format, which is registered first.
    const auto ordinary = vrex::test::writeWavFile (folder.getFile().getChildFile ("ordinary.wav"), signal, fileRate);
    EXPECT_NE (std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (ordinary)), nullptr);
}

TEST (ZRKHalvornWavFormat, KeepsOrDeletesTheSourceOfAFailedOpenAsAsked)
{
    ZRKHalvornWavFormat format;
    const juce::MemoryBlock junk (256, true);

    // Kept: the caller still owns the stream and may use it.
    juce::MemoryInputStream kept (junk, false);
    // The stream is a local object, so passing true here would delete something that was not
    // created with new.
    EXPECT_EQ (format.createReaderFor (&kept, false), nullptr);
    EXPECT_TRUE (kept.setPosition (0));

    // Deleted: the leak detector and the sanitizers see it go.
    EXPECT_EQ (format.createReaderFor (new juce::MemoryInputStream (junk, true), true), nullptr);
}

TEST (ZRKHalvornWavFormat, DescribesAReadOnlyWavFormat)
{
    ZRKHalvornWavFormat format;

    // The test creates neither file, so the answer has to come from the name.
    EXPECT_TRUE (format.canHandleFile (juce::File ("/tmp/x.hv_table")));
    EXPECT_FALSE (format.canHandleFile (juce::File ("/tmp/x.wav")));
    EXPECT_EQ (format.getPossibleBitDepths(), juce::Array<int> ({ 8, 16, 24, 32 }));
    EXPECT_TRUE (format.getPossibleSampleRates().contains (384000));
    EXPECT_FALSE (format.isCompressed());

    juce::MemoryOutputStream out;
    // With no writer returned, the stream stays with the caller, which suits a local object.
    EXPECT_EQ (format.createWriterFor (&out, 44100.0, 2, 16, {}, 0), nullptr);
}
