#pragma once

#include "dsp/ZRKVectorClones.h"
#include "filters/ZRKMultiFilter.h"

/**
    Two single-stage filters in series over a stereo block in place. Once both have settled they
    run side by side in one loop, so that their recursions overlap; while either glides, each runs
    over the block in turn. Both are the same arithmetic as sample by sample.
*/
class ZRKSingleStageSeries
{
public:
    /** Holds the two filters for the block; first runs before second. */
    ZRKSingleStageSeries (ZRKSingleStageFilter& first, ZRKSingleStageFilter& second) noexcept;

    /** Filters numSamples of both channels in place through both filters; nothing for a count of 0 or less. */
    void processBlock (float* left, float* right, int numSamples) noexcept;

private:
    /** processBlock while both filters are settled. */
    ZRK_VECTOR_CLONES
    void _processSettled (float* left, float* right, int numSamples) noexcept;

    ZRKSingleStageFilter& first;
    ZRKSingleStageFilter& second;

    JUCE_DECLARE_NON_COPYABLE (ZRKSingleStageSeries)
};
