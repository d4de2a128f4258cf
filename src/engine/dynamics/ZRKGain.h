#pragma once

#include "dsp/ZRKDSPBase.h"

/**
    A smoothed decibel gain that fades linearly to silence between fadeStartDecibels and
    minDecibels. Ramp 0 is the gain in decibels.
*/
class ZRKGain : public ZRKDSPBase<1>
{
public:
    /** Sets the gain target; processBlock ramps only when this call started a ramp. */
    void setGainDecibels (float decibels) noexcept;

    /** Applies the next gain value to one stereo sample. */
    void processSample (float& left, float& right) noexcept;

    /** Applies the gain to two arrays of numSamples; a settled gain is one multiplication per sample. */
    void processBlock (float* left, float* right, int numSamples) noexcept;

    /** processBlock on the first two channels; the buffer must have two. */
    void processBuffer (juce::AudioBuffer<float>& buffer) noexcept;

    /** The decibel value last converted. */
    float lastDecibels = 0.0f;

    /** The factor applied to samples. */
    float linearGain = 1.0f;

    /** The level at which the gain reaches silence. */
    float minDecibels = -60.0f;

    /** The level below which the gain fades linearly towards silence. */
    float fadeStartDecibels = -48.0f;

    /** True while the decibel ramp runs. */
    bool isSmoothing = false;
};
