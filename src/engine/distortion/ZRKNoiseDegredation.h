#pragma once

#include "engine/distortion/ZRKHoldUnit.h"

/**
    The noise family, one unit per channel: "White", "Jitter", "Toasted", "Ghost", "Retro" and
    "Optical" (types 0 to 5). Each sample advances the unit's own amount ramp one step.
*/
class ZRKNoiseDegredation : public ZRKHoldUnit
{
public:
    ZRKNoiseDegredation();

    /** Replaces sample by the law of type; a type outside 0 … 5 leaves it and the ramp alone. */
    void process (float& sample) noexcept;

    /** process() over numSamples samples. */
    void processBlock (float* samples, int numSamples) noexcept;

    /** The unit's own generator; each draw is in [0, 1). */
    juce::Random random { 1 };

private:
    void _white (float* s, const float* b, int n) noexcept;
    void _jitter (float* s, const float* b, int n) noexcept;
    void _toasted (float* s, const float* b, int n) noexcept;
    void _ghost (float* s, const float* b, int n) noexcept;
    void _retro (float* s, const float* b, int n) noexcept;
    void _optical (float* s, const float* b, int n) noexcept;

    /** Writes each sample's decision draw, one every decision period, and advances the period
        over n samples; the samples between take a draw that never repeats. A sample repeats the
        previous output where its draw plus its chance is above 1. */
    void _drawDecisions (float* draws, int n) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKNoiseDegredation)
};
