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

    /** Flags (1) in repeats the samples that repeat the previous output in place of fresh[i]
        (a decision draw plus chances[i] above 1, one draw every decision period) and writes to
        held what each would repeat; keeps the last output as the held value. The output pass
        takes held[i] where repeats[i] is set, fresh[i] elsewhere. */
    void _decideRepeats (const float* fresh, const float* chances, float* held, int* repeats, int n) noexcept;

    /** Flags (1) the samples that take a decision draw and advances the decision period over n
        samples; returns how many were flagged. */
    int _markDecisions (int* decides, int n) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKNoiseDegredation)
};
