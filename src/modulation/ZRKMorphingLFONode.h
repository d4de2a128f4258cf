#pragma once

#include "core/ZRKPublishedSnapshot.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "modulation/ZRKMorphingLFO.h"

/**
    The LFO modulator (graph node 3, slot 0): reads its four parameters, restarts on note-ons when
    asked, follows the host position while free-running and publishes one LFO value per block.
*/
class ZRKMorphingLFONode : public ZRKProcessorNodeBase
{
public:
    /** Parameter rows in node order. */
    enum Row { midiTriggerRow = 0, rateRow, typeRow, randomizeRow, numRows };

    /** Retrigger settings: free-running, restart and loop, restart and run once. */
    enum Retrigger { freeRunning = 0, retriggerLoop = 1, retriggerOneShot = 2 };

    explicit ZRKMorphingLFONode (ZRKProcessorInterface* processorInterface);
    ~ZRKMorphingLFONode() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    using ZRKProcessorNodeBase::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;


    /** Snapshot evaluation: aligns a free-running LFO to the host and publishes the value there. */
    void resetProcessingState() override;

    /** Aligns a free-running LFO to the host position after a reset. */
    void syncToTransport (bool positionJumped) override;

    void readRows (const ZRKRowReader& read) override;

    /** Applies the last read fields to the LFO: tempo-synced rate in Hz, mode, shape and randomize. */
    void readLfoParameters() noexcept;

    /** The phase that matches the host position at the LFO's rate, in [0, 1). */
    double getHostMatchedPhase() noexcept;

    ZRKMorphingLFO& getLfo() noexcept { return lfo; }

    /** The LFO's shape state as the audio thread left it after its latest block; any thread, no lock. */
    ZRKMorphingLFO::ShapeState readPublishedShape() const noexcept { return publishedShape.read(); }

    /** The values last read for the four rows; the rate holds Hz after readLfoParameters. */
    float retriggerValue = 0.0f, rateValue = 0.0f, typeValue = 0.0f, randomizeValue = 0.0f;

private:
    int _getRetrigger() const noexcept { return static_cast<int> (std::round (retriggerValue)); }

    ZRKMorphingLFO lfo;
    ZRKPublishedSnapshot<ZRKMorphingLFO::ShapeState> publishedShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMorphingLFONode)
};
