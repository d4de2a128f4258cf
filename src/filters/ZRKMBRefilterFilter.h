#pragma once

#include "filters/ZRKCrossoverFrequencies.h"
#include "filters/ZRKMultiFilter.h"
#include "dsp/ZRKVectorClones.h"

/**
    Filters the three bands again after distortion: the mid band is band-limited once more to
    f1 ... f2 with Linkwitz-Riley filters, the low and high bands pass allpasses at f1 and f2, so
    every band receives the same added phase AP(f1) AP(f2).
*/
class ZRKMBRefilterFilter : public ZRKDSPBase<0>
{
public:
    ZRKMBRefilterFilter() = default;

    /** Prepares every member filter (their state is cleared, their settings reset). */
    void prepare (float newSampleRate, float newBlockSize) override;

    /** Sets the crossovers for the coming block; a change glides over the filters' ramp. */
    void setCrossoverFrequencies (float lowHz, float highHz) noexcept;

    /** Filters one sample of each band in place. */
    void processSample (float& lowLeft, float& lowRight, float& midLeft, float& midRight,
                        float& highLeft, float& highRight) noexcept
    {
        lowBandAllpassLow.processSample (lowLeft, lowRight);
        lowBandAllpassHigh.processSample (lowLeft, lowRight);
        midBandHighpass.processSample (midLeft, midRight);
        midBandLowpass.processSample (midLeft, midRight);
        highBandAllpassLow.processSample (highLeft, highRight);
        highBandAllpassHigh.processSample (highLeft, highRight);
    }

    /** processSample over numSamples of each band, each member filter running over the block in turn. */
    void processBlock (float* lowLeft, float* lowRight, float* midLeft, float* midRight,
                       float* highLeft, float* highRight, int numSamples) noexcept;

    /** Clears the state of each member filter that a NaN or infinity got into; once per block is enough. */
    void clearNonFiniteState() noexcept;

    ZRKSingleStageFilter lowBandAllpassLow;      // allpass at f1
    ZRKSingleStageFilter lowBandAllpassHigh;     // allpass at f2
    ZRKDoubleStageFilter midBandHighpass;        // highpass at f1
    ZRKDoubleStageFilter midBandLowpass;         // lowpass at f2
    ZRKSingleStageFilter highBandAllpassLow;     // allpass at f1
    ZRKSingleStageFilter highBandAllpassHigh;    // allpass at f2

private:
    bool _isSettled() const noexcept;

    /** processBlock while no member filter needs a new design. */
    ZRK_VECTOR_CLONES
    void _processSettledBlock (float* lowLeft, float* lowRight, float* midLeft, float* midRight,
                               float* highLeft, float* highRight, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMBRefilterFilter)
};
