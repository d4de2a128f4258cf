/*
 * Presents .hv_mp3 files as an audio format and passes each stream through the unscrambling
 * wrapper, so the member MP3 decoder can parse it.
 */
#include "engine/samples/ZRKHalvornMP3Format.h"

#include "engine/samples/ZRKCipherStreamInput.h"

ZRKHalvornMP3Format::ZRKHalvornMP3Format()
    : juce::AudioFormat ("Halvorn Audio Mp3", juce::StringArray (".hv_mp3"))
{
}

juce::AudioFormatReader* ZRKHalvornMP3Format::createReaderFor (juce::InputStream* sourceStream, bool deleteStreamIfOpeningFails)
{
    return ZRKCipherStreamInput::createReader (decoder, sourceStream, deleteStreamIfOpeningFails);
}
