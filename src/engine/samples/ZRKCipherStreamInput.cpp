#include "engine/samples/ZRKCipherStreamInput.h"

ZRKCipherStreamInput::ZRKCipherStreamInput (juce::InputStream* sourceStream, bool shouldOwnSource) noexcept
    : source (sourceStream), ownsSource (shouldOwnSource)
{
    jassert (source != nullptr);
}

ZRKCipherStreamInput::~ZRKCipherStreamInput()
{
    if (ownsSource)
        delete source;
}

int ZRKCipherStreamInput::read (void* destBuffer, int maxBytesToRead)
{
    const auto numRead = source->read (destBuffer, maxBytesToRead);
    auto* bytes = static_cast<juce::uint8*> (destBuffer);

    for (int i = 0; i < numRead; ++i)
        bytes[i] ^= scramblingByte;

    return numRead;
}

juce::AudioFormatReader* ZRKCipherStreamInput::createReader (juce::AudioFormat& decoder, juce::InputStream* source,
                                                             bool deleteSourceIfOpeningFails)
{
    // The wrapper owns the source from the start, so a reader that results (and owns the wrapper)
    // frees both. The decoder is told to keep the wrapper on failure: it is ours to delete.
    auto wrapper = std::make_unique<ZRKCipherStreamInput> (source, true);

    if (auto* reader = decoder.createReaderFor (wrapper.get(), false))
    {
        wrapper.release();
        return reader;
    }

    wrapper->ownsSource = deleteSourceIfOpeningFails;
    return nullptr;
}
