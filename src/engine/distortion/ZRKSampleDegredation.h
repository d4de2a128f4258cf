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

    /**
        processBlock() on samples, and other's processBlock() on otherSamples, where otherSamples
        starts as a copy of samples. When both units run "Cinder" at one rate, what depends on the
        input alone is worked out once for both; each unit keeps its own ramp and hold.
    */
    void processPairBlock (ZRKSampleDegredation& other, float* samples, float* otherSamples, int numSamples) noexcept;

    /** Samples the hold pass compares or stores at a time. */
    static constexpr int holdLanes = 16;

private:
    void _redux (float* s, const float* b, int n) noexcept;
    void _tone (float* s, const float* b, int n) noexcept;
    void _cinder (float* s, const float* b, int n) noexcept;
    /** "Cinder" on a chunk of this unit and other at once, b and otherB the amounts (per sample or settled). */
    template <typename Amounts>
    void _cinderPair (ZRKSampleDegredation& other, float* s, Amounts b, float* otherS, Amounts otherB, int n) noexcept;
    float _cinderRateRatio() const noexcept;
    void _quartz (float* s, const float* b, int n) noexcept;
    void _modem (float* s, const float* b, int n) noexcept;
    void _daemon (float* s, const float* b, int n) noexcept;

    /**
        The hold pass of "Cinder" and "Quartz": a hold that started at sample r keeps values[r] (all
        finite) up to the first sample i with endsFrom[i] >= r, and the next starts at i + 1;
        held[i] receives the value sample i holds. endsFrom and held have room for n + holdLanes
        entries (those past n - 1 are written here), n is at least 1, and holdCounter and
        heldValue carry the running hold from chunk to chunk.
    */
    void _holdOverRuns (const float* values, int* endsFrom, float* held, int n) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSampleDegredation)
};
