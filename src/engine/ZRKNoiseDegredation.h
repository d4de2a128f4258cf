#pragma once

#include "engine/ZRKHoldUnit.h"

/**
    The noise family, one unit per channel: "White", "Jitter", "Toasted", "Ghost", "Retro" and
    "Optical" (types 0 to 5). Each call advances the unit's own amount ramp one step.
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
    template <int lawType>
    float _law (float s, float b) noexcept;

    template <int lawType>
    void _processRun (float* samples, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKNoiseDegredation)
};
