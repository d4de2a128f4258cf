#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Reads the maker's scrambled WAV assets (".hv_wav", ".hv_table") through the framework's WAV decoder. */
class ZRKHalvornWavFormat : public juce::AudioFormat
{
public:
    ZRKHalvornWavFormat();

    juce::Array<int> getPossibleSampleRates() override;
    juce::Array<int> getPossibleBitDepths() override;
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return false; }

    /** A reader of the unscrambled file; the framework's ownership rules for the stream apply. */
    juce::AudioFormatReader* createReaderFor (juce::InputStream* sourceStream, bool deleteStreamIfOpeningFails) override;

    /** Nothing writes scrambled files: no writer is ever made. */
    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override { return nullptr; }
    using juce::AudioFormat::createWriterFor;

private:
    juce::WavAudioFormat decoder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKHalvornWavFormat)
};
