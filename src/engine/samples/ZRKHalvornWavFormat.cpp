/*
 * Presents .hv_wav and .hv_table files as one audio format whose streams are unscrambled while the
 * member WAV decoder reads them.
 */
#include "engine/samples/ZRKHalvornWavFormat.h"

#include "engine/samples/ZRKCipherStreamInput.h"

ZRKHalvornWavFormat::ZRKHalvornWavFormat()
    : juce::AudioFormat ("Halvorn Audio Wav", juce::StringArray (".hv_wav", ".hv_table"))
{
}

juce::Array<int> ZRKHalvornWavFormat::getPossibleSampleRates()
{
    // Opening a file does not consult this list: createReaderFor passes the stream on without
    // checking its rate.
    return { 8000, 11025, 12000, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000 };
}

juce::Array<int> ZRKHalvornWavFormat::getPossibleBitDepths()
{
    return { 8, 16, 24, 32 };
}

juce::AudioFormatReader* ZRKHalvornWavFormat::createReaderFor (juce::InputStream* sourceStream, bool deleteStreamIfOpeningFails)
{
    return ZRKCipherStreamInput::createReader (decoder, sourceStream, deleteStreamIfOpeningFails);
}
