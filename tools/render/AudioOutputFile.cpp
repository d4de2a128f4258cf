#include "AudioOutputFile.h"

#include <vector>

namespace vrex::render
{
    namespace
    {
        constexpr int floatBits = 32;
        constexpr int integerBits = 24;

        struct FormatChoice
        {
            std::unique_ptr<juce::AudioFormat> format;
            int bitsPerSample = 0;
            juce::String description;
        };

        FormatChoice formatFor (const juce::File& target)
        {
            const auto extension = target.getFileExtension().toLowerCase();

            if (extension == ".wav")
                return { std::make_unique<juce::WavAudioFormat>(), floatBits, "32-bit float WAV" };

            if (extension == ".flac")
                return { std::make_unique<juce::FlacAudioFormat>(), integerBits, "24-bit FLAC" };

            if (extension == ".aif" || extension == ".aiff")
                return { std::make_unique<juce::AiffAudioFormat>(), integerBits, "24-bit AIFF" };

            return {};
        }
    }

    /**
        Gathers the writer's bytes and hands them to the file's stream in large steps, so a small
        host block costs no write of its own, without giving the stream away: the writer deletes
        what it writes to, and the file's stream must outlive it to be checked and renamed. What
        is gathered goes on before any seek and when the writer is done with the stream (it deletes
        it as it closes); a failed write shows in the file's stream, which the file checks when it
        finishes.
    */
    class AudioOutputFile::ForwardingStream : public juce::OutputStream
    {
    public:
        explicit ForwardingStream (juce::OutputStream& destination) : target (destination) { gathered.reserve (outputStepBytes); }
        ~ForwardingStream() override { _handOn(); }

        void flush() override
        {
            _handOn();
            target.flush();
        }

        bool setPosition (juce::int64 position) override { return _handOn() && target.setPosition (position); }
        juce::int64 getPosition() override { return target.getPosition() + static_cast<juce::int64> (gathered.size()); }

        bool write (const void* data, size_t numBytes) override
        {
            if (gathered.size() + numBytes > outputStepBytes && ! _handOn())
                return false;

            if (numBytes >= outputStepBytes)
                return target.write (data, numBytes);

            const auto* bytes = static_cast<const char*> (data);
            gathered.insert (gathered.end(), bytes, bytes + numBytes);
            return true;
        }

    private:
        /** Bytes gathered before they are written in one step. */
        static constexpr size_t outputStepBytes = 256 * 1024;

        /** Writes what is gathered to the file's stream; false when that write failed. */
        bool _handOn()
        {
            const auto written = gathered.empty() || target.write (gathered.data(), gathered.size());
            gathered.clear();
            return written;
        }

        juce::OutputStream& target;
        std::vector<char> gathered;
    };

    AudioOutputFile::AudioOutputFile() = default;

    AudioOutputFile::~AudioOutputFile()
    {
        // The writer finishes its header into the temporary, which the file then removes.
        writer.reset();
    }

    juce::String AudioOutputFile::formatDescriptionFor (const juce::File& target)
    {
        return formatFor (target).description;
    }

    juce::String AudioOutputFile::unsupportedFormatMessage (const juce::File& target)
    {
        return "cannot write \"" + target.getFileExtension() + "\" files: name the output .wav (32-bit float), .flac or .aif";
    }

    bool AudioOutputFile::open (const juce::File& target, double sampleRate, int numChannels, juce::String& error)
    {
        auto choice = formatFor (target);

        if (choice.format == nullptr)
        {
            error = unsupportedFormatMessage (target);
            return false;
        }

        if (! file.open (target, error))
            return false;

        auto stream = std::make_unique<ForwardingStream> (file.getStream());
        writer.reset (choice.format->createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (numChannels),
                                                      choice.bitsPerSample, {}, 0));

        if (writer == nullptr)
        {
            error = "cannot write " + choice.description + " at " + juce::String (sampleRate) + " Hz";
            return false;
        }

        stream.release(); // the writer owns it now
        return true;
    }

    bool AudioOutputFile::write (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
    {
        writeFailed = writeFailed || ! writer->writeFromAudioSampleBuffer (buffer, startSample, numSamples);
        return ! writeFailed;
    }

    juce::String AudioOutputFile::writeProblem() const
    {
        const auto status = file.getWriteStatus();
        return status.failed() ? status.getErrorMessage() : juce::String ("the encoder took no more samples");
    }

    bool AudioOutputFile::finish (juce::String& error)
    {
        writer.reset(); // writes the final header; the file's stream keeps any failure of it

        if (writeFailed)
        {
            error = "writing the audio failed: " + writeProblem();
            return false;
        }

        return file.finish (error);
    }
}
