#pragma once

#include <memory>

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/ZRKReplacedFile.h"

namespace vrex::render
{
    /**
        The rendered audio on its way to disk: a 32-bit float WAV, or a 24-bit FLAC or AIFF chosen
        by the target's extension, written through a ZRKReplacedFile so that only a complete, checked
        file ever takes the target's place, and only when the caller replaces it.
    */
    class AudioOutputFile
    {
    public:
        AudioOutputFile();
        ~AudioOutputFile();

        /** The format the target's extension asks for, as the summary names it; empty when none is written. */
        static juce::String formatDescriptionFor (const juce::File& target);

        /** Why a target's extension names no format that is written. */
        static juce::String unsupportedFormatMessage (const juce::File& target);

        /** Checks the target and starts the file; false with the reason on failure. */
        bool open (const juce::File& target, double sampleRate, int numChannels, juce::String& error);

        /** Appends samples; false once any write has failed. */
        bool write (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

        /** Why a write failed, as the system gave it (a full disk, a file-size limit). */
        juce::String writeProblem() const;

        /** Writes the final header and checks, syncs and closes the file; false with the reason on failure. */
        bool finish (juce::String& error);

        /** Renames the finished file into place; false with the reason on failure. */
        bool replace (juce::String& error) { return file.replace (error); }

    private:
        class ForwardingStream;

        ZRKReplacedFile file;
        std::unique_ptr<juce::AudioFormatWriter> writer;
        bool writeFailed = false;

        JUCE_DECLARE_NON_COPYABLE (AudioOutputFile)
    };
}
