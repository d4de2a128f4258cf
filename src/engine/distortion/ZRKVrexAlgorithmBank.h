#pragma once

#include "engine/distortion/ZRKAlgorithmIndex.h"
#include "engine/distortion/ZRKBitDegredation.h"
#include "engine/distortion/ZRKNoiseDegredation.h"
#include "engine/distortion/ZRKSampleDegredation.h"
#include "engine/distortion/ZRKWavefoldDegredation.h"
#include "engine/distortion/ZRKWaveshapeDegredation.h"

/**
    One polarity's choice among the thirty algorithms: a container per stateless family and two
    units (left, right) per stateful family, each with its own amount ramp. Only the selected
    family's ramp is driven; the others keep their last targets.
*/
class ZRKVrexAlgorithmBank
{
public:
    /** Builds every family; member 0 of the waveshape family is selected until setAlgorithm runs. */
    ZRKVrexAlgorithmBank();

    /** Prepares every container and unit; amounts return to 1.0 and hold states clear. */
    void prepare (float sampleRate, float blockSize);

    /**
        Selects algorithm index (brought into 0 … 29) and sets its family's amount target. The
        owner calls it once per block.
    */
    void setAlgorithm (float amount, int index) noexcept;

    /** One sample of one signal: an amount step and the selected law (unit 0 for stateful families). */
    void processSample (float& sample) noexcept;

    /** One stereo pair: one amount step for both, or unit 0 on a and unit 1 on b. */
    void processStereo (float& a, float& b) noexcept;

    /** numSamples of processStereo, or of processSample when b is null. */
    void processBlock (float* a, float* b, int numSamples) noexcept;

    /**
        processBlock() on a and b, and other's processBlock() on otherA and otherB, where otherA and
        otherB start as copies of a and b. When both banks hold the same stateless algorithm, its
        law runs both at once; the same sample-rate algorithm shares what depends on the input alone.
    */
    void processPairBlock (ZRKVrexAlgorithmBank& other, float* a, float* b, float* otherA, float* otherB, int numSamples) noexcept;

    /** Clears the hold state of all four units. */
    void clearHoldStates() noexcept;

    /** The selected algorithm, 0 … 29; -1 until the first setAlgorithm. */
    int algorithmIndex = -1;

    /** The selected member within the family; -1 until the first setAlgorithm. */
    int member = -1;

    /** The selected family (ZRKAlgorithmIndex::Family). */
    int family = ZRKAlgorithmIndex::waveshapeFamily;

    ZRKBitDegredation bitDepth;

    /** The sample-rate units: 0 for the left (or only) signal, 1 for the right. */
    std::array<ZRKSampleDegredation, 2> sampleRateUnits;

    /** The noise units: 0 for the left (or only) signal, 1 for the right. */
    std::array<ZRKNoiseDegredation, 2> noiseUnits;

    ZRKWaveshapeDegredation waveshape;
    ZRKWavefoldDegredation wavefold;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexAlgorithmBank)
};
