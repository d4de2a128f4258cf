#pragma once

#include "engine/distortion/ZRKBipolarSummer.h"
#include "engine/distortion/ZRKVrexAlgorithmBank.h"

/**
    One distortion stage: the input runs through a positive-polarity and a negative-polarity
    algorithm bank, and a bipolar summer per channel merges the two results by where the input lies
    against its threshold. Stereo signals run in one of five modes: "Stereo", "Wide", "Mid Side",
    "Mid" and "Side".
*/
class ZRKVrexProcessor : public ZRKDSPBase<0>
{
public:
    enum StereoMode
    {
        stereo = 0,
        wide = 1,
        midSide = 2,
        mid = 3,
        side = 4
    };

    ZRKVrexProcessor() = default;

    /** Prepares both summers, then both banks; amounts and thresholds sit at 1.0 afterwards. */
    void prepare (float newSampleRate, float newBlockSize) override;

    /** One mono sample through both banks and the left summer. */
    void processSample (float& sample) noexcept;

    /** One stereo sample in place under stereoMode; a mode outside 0 … 4 leaves it unchanged. */
    void processStereo (float& left, float& right) noexcept;

    /** processSample over numSamples samples. */
    void processBlock (float* samples, int numSamples) noexcept;

    /** processStereo over numSamples sample pairs. */
    void processBlock (float* left, float* right, int numSamples) noexcept;

    /**
        Empties the held sample and the hold clock of both banks' sample-rate and noise units, so
        that a run starts from the same state each time; their random generators are left as they are.
    */
    void resetDegradationHold() noexcept;

    /**
        Switches smoothing off in the stage, both summers and every unit of both banks, so that
        each setting applies from the next sample (for drawings of the stage, not for audio).
    */
    void disableSmoothing() noexcept;

    /** The stereo mode, 0 … 4. */
    int stereoMode = stereo;

    /** The algorithm whose result is taken above the threshold. */
    ZRKVrexAlgorithmBank positiveBank;

    /** The algorithm whose result is taken at or below the threshold. */
    ZRKVrexAlgorithmBank negativeBank;

    /** Merges the left (or only) channel; its ramp is the threshold. */
    ZRKBipolarSummer summerLeft;

    /** Merges the right channel. */
    ZRKBipolarSummer summerRight;

private:
    static constexpr int chunkSize = ZRKAlgorithmFamily<ZRKReductionFunctionBase>::maxChunk;

    void _processStereoChunk (float* left, float* right, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexProcessor)
};
