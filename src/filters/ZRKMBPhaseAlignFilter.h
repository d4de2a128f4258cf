#pragma once

#include "filters/ZRKCrossoverFrequencies.h"
#include "filters/ZRKMultiFilter.h"

/**
    Gives an unsplit stereo signal the phase of the three-band split, AP(f1) AP(f2), so that it
    mixes with the band sum without comb filtering.
*/
class ZRKMBPhaseAlignFilter : public ZRKDSPBase<0>
{
public:
    ZRKMBPhaseAlignFilter() = default;

    /** Prepares both allpasses (their state is cleared, their settings reset). */
    void prepare (float newSampleRate, float newBlockSize) override;

    /** Sets the crossovers for the coming block; a change glides over the filters' ramp. */
    void setCrossoverFrequencies (float lowHz, float highHz) noexcept;

    /** Filters numSamples of both channels in place; nothing for a count of 0 or less. */
    void processBlock (float* left, float* right, int numSamples) noexcept;

    /** Clears the state of an allpass that a NaN or infinity got into; once per block is enough. */
    void clearNonFiniteState() noexcept;

    ZRKSingleStageFilter allpassLow;   // allpass at f1
    ZRKSingleStageFilter allpassHigh;  // allpass at f2

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMBPhaseAlignFilter)
};
