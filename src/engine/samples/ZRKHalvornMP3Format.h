#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Reads the maker's scrambled MP3 assets (".hv_mp3") through the framework's MP3 decoder. */
class ZRKHalvornMP3Format : public juce::AudioFormat
{
public:
    ZRKHalvornMP3Format();

    juce::Array<int> getPossibleSampleRates() override { return {}; }
    juce::Array<int> getPossibleBitDepths() override { return {}; }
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
    juce::MP3AudioFormat decoder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKHalvornMP3Format)
};
