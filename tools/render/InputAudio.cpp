#include "InputAudio.h"

#include "TestSignal.h"
#include "HeldFrames.h"
#include "core/ZRKReadableFile.h"

namespace vrex::render
{
    namespace
    {
        constexpr int stereo = 2;

        /** Frames read from a file at once, so that a small host block costs no read of its own. */
        constexpr int inputChunkFrames = 65536;

        /**
            A reader of the first format that takes the file by its extension and reads the
            stream, as JUCE picks one for a file; the reader owns the stream once it has one.
        */
        juce::AudioFormatReader* createInputReader (juce::AudioFormatManager& formats, const juce::File& file,
                                                    std::unique_ptr<ZRKReadableFile::Stream> stream)
        {
            for (int i = 0; stream != nullptr && i < formats.getNumKnownFormats(); ++i)
            {
                auto* format = formats.getKnownFormat (i);

                if (! format->canHandleFile (file))
                    continue;

                if (auto* reader = format->createReaderFor (stream.get(), false))
                {
                    stream.release();
                    return reader;
                }

                stream->setPosition (0);
            }

            return nullptr;
        }
    }

    std::unique_ptr<InputAudio> InputAudio::fromFile (const juce::File& file, juce::String& error)
    {
        // Opened once and checked through what was opened: a pipe put in its place after a check
        // of the path can neither block the tool nor be read.
        ZRKReadableFile readable (file);
        error = readable.describeRefusal ("file");

        if (error.isNotEmpty())
            return nullptr;

        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<InputAudio> input (new InputAudio());
        auto stream = readable.takeInputStream();
        input->stream = stream.get();
        input->path = file.getFullPathName();
        input->reader.reset (createInputReader (formats, file, std::move (stream)));

        if (input->reader == nullptr)
        {
            error = "cannot read " + file.getFullPathName() + ": not a WAV, AIFF, FLAC, Ogg Vorbis or MP3 file the tool understands";
            return nullptr;
        }

        const auto& reader = *input->reader;
        input->numChannels = static_cast<int> (reader.numChannels);
        input->sampleRate = reader.sampleRate;
        input->numFrames = reader.lengthInSamples;

        if (input->numChannels < 1 || input->numChannels > stereo)
        {
            error = file.getFileName() + " has " + juce::String (input->numChannels)
                  + " channels: the plug-in takes mono or stereo, so mix it down first";
            return nullptr;
        }

        if (! (input->sampleRate > 0.0) || input->numFrames < 0)
        {
            error = file.getFileName() + " has an unusable header (rate " + juce::String (input->sampleRate) + " Hz)";
            return nullptr;
        }

        // A header can state more data than the file holds (a cut-off copy); read only what is there.
        if (const auto held = heldFrames (reader); held.has_value() && *held < input->numFrames)
        {
            input->warnings.add ("the header of " + file.getFileName() + " states " + juce::String (input->numFrames)
                                 + " frames but the file holds " + juce::String (*held) + "; rendering those");
            input->numFrames = *held;
        }

        // Counting the frames reads the file: a read that failed there is the file's fault, not its end.
        if (const auto& problem = input->stream->getReadProblem(); problem.isNotEmpty())
        {
            error = input->path + " " + problem;
            return nullptr;
        }

        input->description = file.getFullPathName() + (input->numChannels == 1 ? " (mono, played on both channels)" : " (stereo)");
        return input;
    }

    std::unique_ptr<InputAudio> InputAudio::testSignal (double sampleRate, double seconds)
    {
        std::unique_ptr<InputAudio> input (new InputAudio());
        input->generated = vrex::hosting::makeTestSignal (sampleRate, seconds);
        input->sampleRate = sampleRate;
        input->numFrames = input->generated.getNumSamples();
        input->numChannels = input->generated.getNumChannels();
        input->description = "generated test signal (sine sweep and drum bursts, stereo)";
        return input;
    }

    bool InputAudio::read (juce::AudioBuffer<float>& block, juce::int64 start, int numSamples)
    {
        for (int ch = 0; ch < stereo; ++ch)
            block.clear (ch, 0, numSamples);

        const auto available = static_cast<int> (juce::jlimit<juce::int64> (0, numSamples, numFrames - start));

        if (available == 0)
            return true;

        if (reader != nullptr)
        {
            if (! _readChunkHolding (start, available))
                return false;

            for (int ch = 0; ch < numChannels; ++ch)
                block.copyFrom (ch, 0, chunk, ch, static_cast<int> (start - chunkStart), available);
        }
        else
        {
            for (int ch = 0; ch < stereo; ++ch)
                block.copyFrom (ch, 0, generated, ch, static_cast<int> (start), available);
        }

        if (numChannels == 1)
            block.copyFrom (1, 0, block, 0, 0, available);

        return true;
    }

    bool InputAudio::_readChunkHolding (juce::int64 start, int numSamples)
    {
        if (start >= chunkStart && start + numSamples <= chunkStart + chunkLength)
            return true;

        const auto length = static_cast<int> (juce::jmin<juce::int64> (juce::jmax (inputChunkFrames, numSamples), numFrames - start));
        chunk.setSize (numChannels, length, false, false, true);
        chunkStart = start;
        chunkLength = 0;

        if (! reader->read (&chunk, 0, length, start, true, true) || stream->getReadProblem().isNotEmpty())
        {
            readProblem = path + " " + (stream->getReadProblem().isNotEmpty() ? stream->getReadProblem() : juce::String ("could not be read"));
            return false;
        }

        chunkLength = length;
        return true;
    }
}
