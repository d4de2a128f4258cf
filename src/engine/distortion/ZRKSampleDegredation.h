#pragma once

#include "engine/distortion/ZRKHoldUnit.h"

/**
    The sample-rate family, one unit per channel: "Redux", "Tone", "Cinder", "Quartz", "Modem" and
    "Daemon" (types 0 to 5), driven by the hold clock and hold periods. Each sample advances the
    unit's own amount ramp one step.
*/
class ZRKSampleDegredation : public ZRKHoldUnit
{
public:
    ZRKSampleDegredation() = default;

    /** Replaces sample by the law of type; a type outside 0 … 5 leaves it and the ramp alone. */
    void process (float& sample) noexcept;

    /** process() over numSamples samples. */
    void processBlock (float* samples, int numSamples) noexcept;

private:
    void _redux (float* s, const float* b, int n) noexcept;
    void _tone (float* s, const float* b, int n) noexcept;
    void _cinder (float* s, const float* b, int n) noexcept;
    void _quartz (float* s, const float* b, int n) noexcept;
    void _modem (float* s, const float* b, int n) noexcept;
    void _daemon (float* s, const float* b, int n) noexcept;

    /**
        The hold pass of "Cinder" and "Quartz": a new held value from values[i] (all finite) whenever
        the hold counter stands at 0, counted on to lengths[i] and back to 0; held[i] receives the
        value sample i holds.
    */
    void _holdOverLengths (const float* values, const int* lengths, float* held, int n) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSampleDegredation)
};
