#pragma once

#include <atomic>

#include "engine/dynamics/ZRKGain.h"
#include "filters/ZRKMBPhaseAlignFilter.h"
#include "graph/ZRKProcessorNodeBase.h"

/**
    The input node (node 9): applies the drive to the signal going on to the distortion node
    (outputs 0-1), hands an undriven copy to the output node's dry path (outputs 2-3), keeps that
    copy in phase with the multiband crossovers of the wet path and meters the driven level.
*/
class ZRKVrexInputNode : public ZRKProcessorNodeBase
{
public:
    explicit ZRKVrexInputNode (ZRKProcessorInterface* processorInterface);
    ~ZRKVrexInputNode() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    using ZRKProcessorNodeBase::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    void resetProcessingState() override;
    void readRows (const ZRKRowReader& read) override;

    /** The drive; its floor follows the drive parameter's mapping. */
    ZRKGain driveGain;

    /** The driven level of the last block in dB, for the input meter (any thread). */
    std::atomic<float> inputLevelDb { -60.0f };

    /** One allpass pair per crossover stage the wet path runs: the split, the filter node's split, the refilter. */
    ZRKMBPhaseAlignFilter splitAlign, filterAlign, refilterAlign;

    /** The drive of the present block in dB. */
    float driveDb = 0.0f;

private:
    void _alignDryCopy (float* left, float* right, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexInputNode)
};
