#pragma once

#include "filters/ZRKCrossoverFrequencies.h"
#include "filters/ZRKMultiFilter.h"
#include "dsp/ZRKVectorClones.h"

/**
    Splits a stereo signal into low, mid and high bands with fourth-order Linkwitz-Riley
    crossovers at f1 < f2. The low band also passes the allpass at f2, so all three bands leave
    with the phase of AP(f1) AP(f2) and sum to a signal of flat magnitude.
*/
class ZRKMBSplitterFilter : public ZRKDSPBase<0>
{
public:
    ZRKMBSplitterFilter() = default;

    /** Prepares every member filter (their state is cleared, their settings reset). */
    void prepare (float newSampleRate, float newBlockSize) override;

    /** Sets the crossovers for the coming block; a change glides over the filters' ramp. */
    void setCrossoverFrequencies (float lowHz, float highHz) noexcept;

    /** Reads one stereo sample and writes its three bands. */
    void processSample (float inputLeft, float inputRight, float& lowLeft, float& lowRight,
                        float& midLeft, float& midRight, float& highLeft, float& highRight) noexcept
    {
        lowLeft = inputLeft;
        lowRight = inputRight;
        midLeft = inputLeft;
        midRight = inputRight;

        lowCrossoverLowpass.processSample (lowLeft, lowRight);
        lowBandAllpass.processSample (lowLeft, lowRight);
        lowCrossoverHighpass.processSample (midLeft, midRight);

        highLeft = midLeft;
        highRight = midRight;
        highCrossoverLowpass.processSample (midLeft, midRight);
        highCrossoverHighpass.processSample (highLeft, highRight);
    }

    /**
        processSample over numSamples, each member filter running over the block in turn (the same
        arithmetic, in tighter loops). The input may be the mid band's arrays.
    */
    void processBlock (const float* inputLeft, const float* inputRight, float* lowLeft, float* lowRight,
                       float* midLeft, float* midRight, float* highLeft, float* highRight, int numSamples) noexcept;

    /** Clears the state of every member filter; settings stay. */
    void clearState() noexcept;

    /** Clears the state of each member filter that a NaN or infinity got into; once per block is enough. */
    void clearNonFiniteState() noexcept;

    ZRKSingleStageFilter lowBandAllpass;         // allpass at f2
    ZRKDoubleStageFilter lowCrossoverLowpass;    // lowpass at f1
    ZRKDoubleStageFilter lowCrossoverHighpass;   // highpass at f1
    ZRKDoubleStageFilter highCrossoverLowpass;   // lowpass at f2
    ZRKDoubleStageFilter highCrossoverHighpass;  // highpass at f2

private:
    bool _isSettled() const noexcept;

    /** processBlock while no member filter needs a new design. */
    ZRK_VECTOR_CLONES
    void _processSettledBlock (const float* inputLeft, const float* inputRight, float* lowLeft, float* lowRight,
                               float* midLeft, float* midRight, float* highLeft, float* highRight, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMBSplitterFilter)
};
