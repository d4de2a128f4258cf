#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/**
    An input stream that unscrambles the maker's sample assets while they are read: every byte of
    such a file, headers included, was combined by exclusive or with one fixed byte. Positions and
    lengths are those of the wrapped stream, so a reader may seek freely.
*/
class ZRKCipherStreamInput : public juce::InputStream
{
public:
    /** The byte every asset byte was combined with; the tools that scramble the assets use the same. */
    static constexpr juce::uint8 scramblingByte = 0xA7;

    /** Wraps source; deletes it with the wrapper when ownsSource is true. */
    ZRKCipherStreamInput (juce::InputStream* source, bool ownsSource) noexcept;
    ~ZRKCipherStreamInput() override;

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return source->setPosition (newPosition); }

    /** Reads from the source and unscrambles every byte it returned. */
    int read (void* destBuffer, int maxBytesToRead) override;

    /**
        Asks decoder for a reader of the unscrambled content of source. Follows the framework's rule
        for readers: a reader that results owns the source; without one, the source is deleted only
        when deleteSourceIfOpeningFails is true, and the wrapper never outlives the attempt.
    */
    static juce::AudioFormatReader* createReader (juce::AudioFormat& decoder, juce::InputStream* source,
                                                  bool deleteSourceIfOpeningFails);

private:
    juce::InputStream* source;
    bool ownsSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKCipherStreamInput)
};
