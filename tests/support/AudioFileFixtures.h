#pragma once

#include <cmath>

#include <juce_audio_formats/juce_audio_formats.h>

#include "engine/samples/ZRKCipherStreamInput.h"

namespace vrex::test
{
    /** The bytes of a WAV file that the framework's own writer makes of buffer. */
    inline juce::MemoryBlock writeWavBytes (const juce::AudioBuffer<float>& buffer, double sampleRate, int bitsPerSample = 24)
    {
        juce::MemoryBlock bytes;
        {
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (new juce::MemoryOutputStream (bytes, false), sampleRate,
                                     static_cast<unsigned int> (buffer.getNumChannels()), bitsPerSample, {}, 0));
            writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
        }
        return bytes;
    }

    /** The same bytes scrambled as the maker's asset files are. */
    inline juce::MemoryBlock scramble (juce::MemoryBlock bytes)
    {
        auto* data = static_cast<juce::uint8*> (bytes.getData());

        for (size_t i = 0; i < bytes.getSize(); ++i)
            data[i] ^= ZRKCipherStreamInput::scramblingByte;

        return bytes;
    }

    /** A WAV file at path written by the framework, scrambled when asked. */
    inline juce::File writeWavFile (const juce::File& path, const juce::AudioBuffer<float>& buffer, double sampleRate,
                                    bool scrambled = false, int bitsPerSample = 24)
    {
        const auto bytes = writeWavBytes (buffer, sampleRate, bitsPerSample);
        path.replaceWithData ((scrambled ? scramble (bytes) : bytes).getData(), bytes.getSize());
        return path;
    }

    /** numChannels channels of numSamples, each a sine of its own frequency, deterministic. */
    inline juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate,
                                                    double frequency = 1000.0, float amplitude = 0.5f)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, amplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi
                                                                                   * frequency * (ch + 1) * i / sampleRate)));

        return buffer;
    }

    /** Every sample of the reader, as floats. */
    inline juce::AudioBuffer<float> readAll (juce::AudioFormatReader& reader)
    {
        juce::AudioBuffer<float> buffer (static_cast<int> (reader.numChannels), static_cast<int> (reader.lengthInSamples));
        reader.read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        return buffer;
    }
}
