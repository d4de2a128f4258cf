#pragma once

#include "dsp/ZRKDSPBase.h"

/**
    A smoothed dry/wet mixer. Ramp 0 is the mix, 0 all dry and 1 all wet. The owner copies the dry
    signal into dryBuffer before each process() call.
*/
class ZRKDryWet : public ZRKDSPBase<1>
{
public:
    /** The linear law, (1 - m)·dry + m·wet. */
    static constexpr int linearMixCurve = 0;

    /** The law (2 - m)·m·wet + (1 - m²)·dry, which keeps the summed weights at or above 1. */
    static constexpr int boostedMixCurve = 1;

    /** Sizes dryBuffer to two channels of the block size. Allocates. */
    void prepare (float newSampleRate, float newBlockSize) override;

    /**
        Mixes dryBuffer into the wet arrays in place; numSamples must not exceed the block size
        (samples beyond the dry buffer stay wet).
    */
    void process (float* wetLeft, float* wetRight, int numSamples) noexcept;

    /** The dry signal of the present block. */
    juce::AudioBuffer<float> dryBuffer;

    /** linearMixCurve or boostedMixCurve; any other value leaves the wet signal as it is. */
    int mixCurve = linearMixCurve;

    /** The mix used for the last sample processed. */
    float lastMix = 0.0f;

    /** The mix the filter-response view last drew; the mixer never reads it. */
    float drawnMix = -1.0f;

private:
    /** Mix values are ramped and applied this many samples at a time. */
    static constexpr int chunkSize = 64;
};
