/*
 * Turns a smoothed decibel target into a linear factor and multiplies stereo audio by it. A new
 * target may start the ramp. While it runs, blocks go sample by sample through the conversion, and
 * after that whole arrays are scaled by the last factor.
 */
#include "engine/dynamics/ZRKGain.h"

#include "dsp/ZRKVectorClones.h"

namespace
{
    /** Both arrays times one factor. */
    ZRK_VECTOR_CLONES
    void scale (float gain, float* left, float* right, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            left[i] *= gain;

        for (int i = 0; i < numSamples; ++i)
            right[i] *= gain;
    }
}

void ZRKGain::setGainDecibels (float decibels) noexcept
{
    // A first target after a prepare lands at once; the next sample converts it.
    const auto firstTarget = isFirstTargetPending (0);
    setSmoothedTarget (0, decibels);

    // A first target needs the flag even without a ramp, because linearGain is converted only in
    // processSample.
    if (firstTarget || smoothedValues[0].isSmoothing())
        isSmoothing = true;
}

void ZRKGain::processSample (float& left, float& right) noexcept
{
    auto& ramp = smoothedValues[0];
    const auto decibels = ramp.getNextValue();

    if (! (decibels == lastDecibels))
    {
        lastDecibels = decibels;
        linearGain = std::pow (10.0f, 0.05f * decibels);

        // At -54 dB the power gives about 0.002 and the fade halves it, since (-54 + 60) / 12 =
        // 0.5. At -60 dB the factor is 0.
        if (lastDecibels < fadeStartDecibels)
            linearGain *= (lastDecibels - minDecibels) / (fadeStartDecibels - minDecibels);
    }

    isSmoothing = ramp.isSmoothing();
    left *= linearGain;
    right *= linearGain;
}

void ZRKGain::processBlock (float* left, float* right, int numSamples) noexcept
{
    if (isSmoothing)
    {
        for (int i = 0; i < numSamples; ++i)
            processSample (left[i], right[i]);

        return;
    }

    scale (linearGain, left, right, numSamples);
}

void ZRKGain::processBuffer (juce::AudioBuffer<float>& buffer) noexcept
{
    jassert (buffer.getNumChannels() >= 2);
    buffer.setNotClear();
    processBlock (buffer.getWritePointer (0), buffer.getWritePointer (1), buffer.getNumSamples());
}
