/*
 * Holds a fully decoded sample and converts it between rates. Reading fills the buffer, resampling
 * replaces it together with its rate and length, and both end by refreshing the left and right
 * pointers, which refer straight into the buffer.
 */
#include "engine/samples/ZRKInMemorySample.h"

#include <cmath>

#include "engine/samples/ZRKResampler.h"

ZRKInMemorySample::ZRKInMemorySample (juce::AudioFormatManager& formatManager)
    : ZRKSampleBase (formatManager)
{
}

void ZRKInMemorySample::readAllSamples()
{
    data.setSize (numChannels, length);

    if (length > 0)
        reader->read (&data, 0, length, 0, true, true);

    _pointChannels();
}

void ZRKInMemorySample::resampleTo (float newRate)
{
    if (! loaded || length <= 0 || newRate == sampleRate)
        return;

    // Rounded up to whole samples: 1000 samples going from 44100 to 48000 give 1088.4, so 1089.
    const auto newLength = static_cast<int> (std::ceil (static_cast<float> (length) * (newRate / sampleRate)));

    if (newRate <= 0.0f)
        return;

    // Only the channels that play are converted; any others are left silent.
    juce::AudioBuffer<float> converted (numChannels, newLength);
    converted.clear();
    const auto numToConvert = numChannels == 2 ? 2 : 1;

    for (int ch = 0; ch < numToConvert; ++ch)
        ZRKResampler (sampleRate, newRate).process (data.getReadPointer (ch), length, converted.getWritePointer (ch), newLength);

    std::swap (data, converted);
    sampleRate = newRate;
    length = newLength;
    // Without this, left and right would still refer to the old storage, which is freed when
    // converted goes out of scope.
    _pointChannels();
}

void ZRKInMemorySample::_pointChannels() noexcept
{
    left = numChannels > 0 ? data.getReadPointer (0) : nullptr;
    right = numChannels == 2 ? data.getReadPointer (1) : left;
}
