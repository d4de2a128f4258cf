#pragma once

#include <memory>

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/ZRKReadableFile.h"

namespace vrex::render
{
    /**
        The audio fed to the plug-in: a mono or stereo file read as far as it really holds data,
        or the generated test signal. Mono is played on both channels.
    */
    class InputAudio
    {
    public:
        /** Opens a file; nothing, with the reason, when it cannot be read or has more than two channels. */
        static std::unique_ptr<InputAudio> fromFile (const juce::File& file, juce::String& error);

        /** The generated test signal at a rate. */
        static std::unique_ptr<InputAudio> testSignal (double sampleRate, double seconds);

        double getSampleRate() const noexcept { return sampleRate; }
        juce::int64 getNumFrames() const noexcept { return numFrames; }
        int getNumChannels() const noexcept { return numChannels; }

        /** What the input is, for the summary. */
        const juce::String& getDescription() const noexcept { return description; }

        /** Remarks on the input (a header that claims more than the file holds), for the summary. */
        const juce::StringArray& getWarnings() const noexcept { return warnings; }

        /**
            Reads frames from a position into the first two channels of a block (past the end:
            silence); a mono input fills both. The file is read ahead in large steps, so a small
            block costs no read of its own. False when the file could not be read (getReadProblem).
        */
        bool read (juce::AudioBuffer<float>& block, juce::int64 start, int numSamples);

        /** Why the last read failed ("/in.wav could not be read at byte 4096: Input/output error"); empty when none has. */
        const juce::String& getReadProblem() const noexcept { return readProblem; }

    private:
        InputAudio() = default;

        /** Makes the chunk hold the frames from start on, reading the file in one step where it does not yet. */
        bool _readChunkHolding (juce::int64 start, int numSamples);

        std::unique_ptr<juce::AudioFormatReader> reader;

        /** The reader's stream, which it owns: a failed read ends it with its cause, which the reader takes for the file's end. */
        const ZRKReadableFile::Stream* stream = nullptr;
        juce::String path, readProblem;

        /** The file's frames from chunkStart on, read ahead in one step; chunkLength of them are valid. */
        juce::AudioBuffer<float> chunk;
        juce::int64 chunkStart = 0;
        int chunkLength = 0;

        juce::AudioBuffer<float> generated;
        double sampleRate = 0.0;
        juce::int64 numFrames = 0;
        int numChannels = 0;
        juce::String description;
        juce::StringArray warnings;
    };
}
