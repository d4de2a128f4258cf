// Runs the built vrex-render as a user would, as a child process, on real files and mistakes.

#include <cmath>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include "support/ImpulseDelay.h"

namespace
{
    constexpr double rate = 48000.0;

    struct ToolRun
    {
        int exitCode = -1;
        juce::String output;
    };

    juce::String quoted (const juce::String& text)
    {
        return "'" + text.replace ("'", "'\\''") + "'";
    }

    /** A scratch folder per test, with the plug-in's support folder inside so runs leave nothing behind. */
    class RenderToolTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("vrex-render-test-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
            ASSERT_TRUE (folder.createDirectory());
        }

        void TearDown() override { folder.deleteRecursively(); }

        /** Runs the tool in the folder; a shell prefix (a ulimit) applies to the tool alone. */
        ToolRun run (const juce::StringArray& args, const juce::String& shellPrefix = {}) const
        {
            juce::String command = "cd " + quoted (folder.getFullPathName()) + " && " + shellPrefix
                                 + " XDG_DATA_HOME=" + quoted (folder.getChildFile ("support").getFullPathName())
                                 + " exec " + quoted (VREX_RENDER_TOOL);

            for (const auto& arg : args)
                command << " " << quoted (arg);

            juce::ChildProcess child;
            ToolRun result;

            if (! child.start (juce::StringArray { "/bin/sh", "-c", command }))
                return result;

            result.output = child.readAllProcessOutput();
            child.waitForProcessToFinish (60000);
            result.exitCode = static_cast<int> (child.getExitCode());
            return result;
        }

        juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

        /** The folder's entries other than the support folder, to see that no temporary is left. */
        juce::StringArray entries() const
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
                if (entry.getFile().getFileName() != "support")
                    names.add (entry.getFile().getFileName());

            names.sort (false);
            return names;
        }

        void writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio, int bitsPerSample = 32) const
        {
            auto target = file (name);
            target.deleteFile();
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
                target.createOutputStream().release(), rate, static_cast<unsigned int> (audio.getNumChannels()), bitsPerSample, {}, 0));
            ASSERT_NE (writer, nullptr);
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
        }

        juce::AudioBuffer<float> readAudio (const juce::String& name) const
        {
            juce::AudioFormatManager formats;
            formats.registerBasicFormats();
            std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file (name)));

            if (reader == nullptr)
                return {};

            juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
            reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
            return audio;
        }

        juce::File folder;
    };

    juce::AudioBuffer<float> makeSine (int numChannels, int numSamples)
    {
        juce::AudioBuffer<float> audio (numChannels, numSamples);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                audio.setSample (ch, i, 0.3f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / rate)));

        return audio;
    }

    juce::AudioBuffer<float> makeImpulse (int numSamples, int at)
    {
        juce::AudioBuffer<float> audio (2, numSamples);
        audio.clear();
        audio.setSample (0, at, 0.25f);
        audio.setSample (1, at, 0.25f);
        return audio;
    }

    int reportedLatency (const juce::String& output)
    {
        return output.fromFirstOccurrenceOf ("latency:", false, false).trim().getIntValue();
    }
}

TEST_F (RenderToolTest, EveryRefusedRunExitsNonZeroWithItsMessageAndLeavesTheOutputByteForByte)
{
    writeWav ("in.wav", makeSine (2, 4800));
    writeWav ("three.wav", makeSine (3, 4800));
    file ("notaudio.wav").replaceWithText ("this is no audio");
    file ("garbage.state").replaceWithText ("<not a plug-in state/>");
    ASSERT_TRUE (file ("huge.state").create());
    ASSERT_EQ (::truncate (file ("huge.state").getFullPathName().toRawUTF8(), 65 * 1024 * 1024), 0); // sparse

    const juce::String existing = "what the user had here";
    const struct
    {
        juce::StringArray args;
        const char* message;
    } cases[] {
        { { "in.wav", "out.wav", "--rate", "12x" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "abc" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "nan" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "inf" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "-48000" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "48000.5" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "99999999999999999999999" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "7999" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "44100" }, "does not resample" },
        { { "in.wav", "out.wav", "--block", "0" }, "--block must be a whole number" },
        { { "in.wav", "out.wav", "--block", "65537" }, "--block must be a whole number" },
        { { "in.wav", "out.wav", "--block", "4294967808" }, "--block must be a whole number" },
        { { "in.wav", "out.wav", "--block" }, "--block needs a value" },
        { { "in.wav", "out.wav", "--param", "Global Output" }, "--param expects NAME=VALUE" },
        { { "in.wav", "out.wav", "--param", "No Such Knob=1" }, "has no parameter \"No Such Knob\"; valid names" },
        { { "in.wav", "out.wav", "--param", "Global Output=abc" }, "\"abc\" is no value of Global Output" },
        { { "in.wav", "out.wav", "--param", "Global Output=nan" }, "\"nan\" is no value of Global Output" },
        { { "in.wav", "out.wav", "--param", "Global Output=inf" }, "\"inf\" is no value of Global Output" },
        { { "in.wav", "out.wav", "--param", "Global Output=" }, "\"\" is no value of Global Output" },
        { { "in.wav", "out.wav", "--param", "Filter Type=zzz" }, "\"zzz\" is no value of Filter Type" },
        { { "in.wav", "out.wav", "--state", "missing.state" }, "no state file at" },
        { { "in.wav", "out.wav", "--state", "garbage.state" }, "the plug-in refuses" },
        { { "in.wav", "out.wav", "--state", "huge.state" }, "larger than" },
        { { "missing.wav", "out.wav" }, "no file at" },
        { { "notaudio.wav", "out.wav" }, "cannot read" },
        { { "three.wav", "out.wav" }, "has 3 channels" },
        { { "in.wav", "out.mp3" }, "cannot write \".mp3\" files" },
        { { "in.wav", "out.wav", "--frobnicate" }, "unknown option --frobnicate" },
        { { "in.wav", "out.wav", "extra.wav" }, "too many files" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        ASSERT_TRUE (file ("out.wav").replaceWithText (existing));
        ASSERT_TRUE (file ("out.mp3").replaceWithText (existing));
        const auto before = entries();

        const auto result = run (c.args);
        EXPECT_NE (result.exitCode, 0);
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_FALSE (result.output.contains ("written:")) << result.output;
        EXPECT_EQ (file ("out.wav").loadFileAsString(), existing);
        EXPECT_EQ (file ("out.mp3").loadFileAsString(), existing);
        EXPECT_EQ (entries(), before) << "no temporary is left";
    }
}

TEST_F (RenderToolTest, AFolderOrDeviceAtTheOutputPathIsRefusedAndLeftAsItWas)
{
    writeWav ("in.wav", makeSine (2, 4800));
    ASSERT_TRUE (file ("folder.wav").createDirectory());
    ASSERT_TRUE (file ("folder.wav").getChildFile ("inside.txt").replaceWithText ("kept"));
    ASSERT_EQ (::mkfifo (file ("pipe.wav").getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto* target : { "folder.wav", "pipe.wav" })
    {
        SCOPED_TRACE (target);
        const auto result = run ({ "in.wav", target });
        EXPECT_NE (result.exitCode, 0);
        EXPECT_TRUE (result.output.contains ("not a regular file")) << result.output;
    }

    EXPECT_TRUE (file ("folder.wav").isDirectory());
    EXPECT_EQ (file ("folder.wav").getChildFile ("inside.txt").loadFileAsString(), "kept");
    struct stat info {};
    ASSERT_EQ (::lstat (file ("pipe.wav").getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
}

TEST_F (RenderToolTest, AWriteThatRunsOutOfSpaceFailsAndKeepsTheOldOutput)
{
    // A file-size limit makes the writes fail as a full disk does (with the signal ignored, the
    // write returns an error instead of ending the process).
    ASSERT_TRUE (file ("out.wav").replaceWithText ("the previous render"));
    const auto before = entries();

    const auto result = run ({}, "ulimit -f 64 && trap '' XFSZ &&"); // the test signal into out.wav
    EXPECT_NE (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("error: writing the output failed")) << result.output;
    EXPECT_FALSE (result.output.contains ("written:")) << result.output;
    EXPECT_EQ (file ("out.wav").loadFileAsString(), "the previous render");
    EXPECT_EQ (entries(), before);
}

TEST_F (RenderToolTest, AnImpulseComesOutAtItsPlaceWithCompensationAndLateByTheLatencyWithout)
{
    constexpr int length = 6000, impulseAt = 1000;
    writeWav ("impulse.wav", makeImpulse (length, impulseAt));

    const auto aligned = run ({ "impulse.wav", "aligned.wav" });
    ASSERT_EQ (aligned.exitCode, 0) << aligned.output;
    const auto raw = run ({ "impulse.wav", "raw.wav", "--no-compensate", "--block", "333" });
    ASSERT_EQ (raw.exitCode, 0) << raw.output;

    const auto latency = reportedLatency (aligned.output);
    EXPECT_GT (latency, 0) << aligned.output;
    EXPECT_EQ (reportedLatency (raw.output), latency);

    const auto alignedAudio = readAudio ("aligned.wav");
    const auto rawAudio = readAudio ("raw.wav");
    ASSERT_EQ (alignedAudio.getNumSamples(), length) << "the plug-in reports no tail";
    ASSERT_EQ (rawAudio.getNumSamples(), length);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_NEAR (vrex::test::measuredDelay (alignedAudio, ch, impulseAt), 0.0, 0.5);
        EXPECT_NEAR (vrex::test::measuredDelay (rawAudio, ch, impulseAt), latency, 0.5);
    }
}

TEST_F (RenderToolTest, ATruncatedWavRendersOnlyTheFramesItHoldsAndSaysSo)
{
    constexpr int statedFrames = 9600, heldFrames = 4000;
    writeWav ("cut.wav", makeSine (2, statedFrames), 16);
    constexpr int bytesPerFrame = 4;
    const auto cutSize = file ("cut.wav").getSize() - (statedFrames - heldFrames) * bytesPerFrame;
    ASSERT_EQ (::truncate (file ("cut.wav").getFullPathName().toRawUTF8(), cutSize), 0);

    const auto result = run ({ "cut.wav", "out.wav" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("states 9600 frames but the file holds 4000")) << result.output;
    EXPECT_EQ (readAudio ("out.wav").getNumSamples(), heldFrames);
}

TEST_F (RenderToolTest, MonoInputPlaysOnBothChannelsAlike)
{
    writeWav ("mono.wav", makeSine (1, 9600));

    const auto result = run ({ "mono.wav", "out.wav" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("mono, played on both channels")) << result.output;

    const auto audio = readAudio ("out.wav");
    ASSERT_EQ (audio.getNumChannels(), 2);
    EXPECT_GT (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.01f);

    for (int i = 0; i < audio.getNumSamples(); ++i)
        ASSERT_EQ (audio.getSample (0, i), audio.getSample (1, i)) << "sample " << i;
}

TEST_F (RenderToolTest, ASavedStateRestoresTheParametersItWasSavedWith)
{
    writeWav ("in.wav", makeSine (2, 9600));

    const auto quiet = run ({ "in.wav", "quiet.wav", "--param", "Global Output=-20 dB", "--save-state", "quiet.state" });
    ASSERT_EQ (quiet.exitCode, 0) << quiet.output;
    const auto restored = run ({ "in.wav", "restored.wav", "--state", "quiet.state" });
    ASSERT_EQ (restored.exitCode, 0) << restored.output;
    const auto plain = run ({ "in.wav", "plain.wav" });
    ASSERT_EQ (plain.exitCode, 0) << plain.output;

    const auto quietAudio = readAudio ("quiet.wav"), restoredAudio = readAudio ("restored.wav"), plainAudio = readAudio ("plain.wav");
    ASSERT_EQ (quietAudio.getNumSamples(), restoredAudio.getNumSamples());

    // The quiet render starts at its setting (no glide down from the default) and the restore matches it.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < quietAudio.getNumSamples(); ++i)
            ASSERT_NEAR (quietAudio.getSample (ch, i), restoredAudio.getSample (ch, i), 1.0e-6f) << "sample " << i;

    const auto firstBlock = 512;
    EXPECT_LT (quietAudio.getMagnitude (0, 0, firstBlock), 0.2f * plainAudio.getMagnitude (0, 0, firstBlock));
}

TEST_F (RenderToolTest, OutputAbove0dBFSIsKeptInTheFloatFileWithAWarning)
{
    writeWav ("in.wav", makeSine (2, 9600));

    const auto result = run ({ "in.wav", "loud.wav", "--param", "Global Output=+24 dB", "--param", "Output Limiter=0" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("above 0 dBFS (kept in the float file)")) << result.output;
    EXPECT_GT (readAudio ("loud.wav").getMagnitude (0, 9600), 2.0f);
}

TEST_F (RenderToolTest, ListsEveryParameterWithItsIdDefaultAndRange)
{
    const auto result = run ({ "--list-params" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("Global Output\tid ")) << result.output;
    EXPECT_TRUE (result.output.contains ("range -")) << result.output;
    EXPECT_EQ (juce::StringArray::fromLines (result.output.trim()).size(), 42);
}

TEST_F (RenderToolTest, AScreenshotShowsTheEditorOnTheChosenView)
{
    // The tab strip's two halves at scale 1: the selected one is filled purple.
    const juce::Point<int> playTab (520, 705), engineTab (580, 705);
    const juce::Colour selected (0xff8d7aff);

    for (const auto& [view, shown, hidden] : { std::tuple { juce::String ("play"), playTab, engineTab },
                                               std::tuple { juce::String ("engine"), engineTab, playTab } })
    {
        SCOPED_TRACE (view);
        const auto result = run ({ "--screenshot", "shot.png", "--view", view });
        ASSERT_EQ (result.exitCode, 0) << result.output;
        EXPECT_TRUE (result.output.contains ("written:")) << result.output;

        const auto image = juce::ImageFileFormat::loadFrom (file ("shot.png"));
        ASSERT_EQ (image.getWidth(), 1100);
        ASSERT_EQ (image.getHeight(), 720);
        EXPECT_EQ (image.getPixelAt (shown.x, shown.y), selected);
        EXPECT_NE (image.getPixelAt (hidden.x, hidden.y), selected);
    }

    EXPECT_EQ (entries(), juce::StringArray { "shot.png" }) << "no temporary left behind";
}

TEST_F (RenderToolTest, ScreenshotOptionsAreCheckedBeforeAnythingOpens)
{
    const struct
    {
        juce::StringArray args;
        const char* message;
    } cases[] {
        { { "--screenshot", "shot.jpg" }, "must end in .png" },
        { { "--scale", "1" }, "belong to --screenshot" },
        { { "--view", "play" }, "belong to --screenshot" },
        { { "--screenshot", "shot.png", "--scale", "5" }, "--scale must be a number from 0.5 to 4" },
        { { "--screenshot", "shot.png", "--scale", "-1" }, "--scale must be a number" },
        { { "--screenshot", "shot.png", "--view", "mixer" }, "--view must be play or engine" },
        { { "--screenshot", "shot.png", "in.wav" }, "renders no audio" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto result = run (c.args);
        EXPECT_NE (result.exitCode, 0);
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_FALSE (file ("shot.png").exists());
    }
}

TEST_F (RenderToolTest, AScreenshotOnADisplayTooSmallForTheStoredScaleLeavesTheStoredScale)
{
    // The plug-in's settings in the test's own support folder, with a scale a 1280 x 800 display cannot show.
    const auto settings = file ("support").getChildFile ("Halvorn/Vrex/global.settings");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    ASSERT_TRUE (settings.replaceWithText ("<GlobalInfo EDITOR_SCALE_FACTOR=\"2.0\"/>"));

    const juce::String command = "cd " + quoted (folder.getFullPathName())
                               + " && XDG_DATA_HOME=" + quoted (file ("support").getFullPathName())
                               + " exec xvfb-run -a -s '-screen 0 1280x800x24' " + quoted (VREX_RENDER_TOOL) + " --screenshot shot.png";
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { "/bin/sh", "-c", command }));
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    ASSERT_EQ (child.getExitCode(), 0u) << output;

    const auto image = juce::ImageFileFormat::loadFrom (file ("shot.png"));
    EXPECT_LT (image.getWidth(), 2200) << "the editor opened shrunk to fit the display";

    const auto stored = juce::parseXML (settings);
    ASSERT_NE (stored, nullptr);
    EXPECT_DOUBLE_EQ (stored->getDoubleAttribute ("EDITOR_SCALE_FACTOR"), 2.0) << "the user's hosts open at the scale they had";
}
