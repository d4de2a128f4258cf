#pragma once

#include "graph/ZRKProcessorNodeBase.h"
#include "modulation/ZRKClickableWavetable.h"

/**
    A drawn-curve modulator (graph nodes 4 and 5): plays its curve table at a free or
    tempo-synced rate, restarts it on note-ons when asked, follows the host position while
    free-running and publishes one value per block, keeping a history of them for the editor.
*/
class ZRKClickableEnvelopeNode : public ZRKProcessorNodeBase
{
public:
    /** The rounded MidiTrigger value. */
    enum CurveTriggerMode { off = 0, retrigger = 1, oneShot = 2 };

    ZRKClickableEnvelopeNode (int id, ZRKProcessorInterface* processorInterface);
    ~ZRKClickableEnvelopeNode() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    using ZRKProcessorNodeBase::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    /** Writes the curve in use into the node state. */
    void writeNodeState() override;

    /** Takes the curve from the node state (a damaged one gives the default curve), then the selected mappings. */
    void readNodeState (bool restoringHostState) override;

    /** Writes the default curve named "DEFAULT" into the state and rebinds the cached name to it. */
    void initialiseNodeState() override;


    /** Snapshot: aligns a free-running curve to the host and publishes the value there without moving. */
    void resetProcessingState() override;

    /** Aligns a free-running curve to the host position after a reset. */
    void syncToTransport (bool positionJumped) override;

    void readRows (const ZRKRowReader& read) override;

    ZRKClickableWavetable& getTable() noexcept { return table; }
    juce::String getEnvelopeName() const { return envelopeName.get(); }

    /** Row values as last read; the rate holds Hz after each block's conversion. */
    float triggerValue = 0.0f, rateValue = 0.0f;

private:
    void _applyRate() noexcept;
    void _alignToHost() noexcept;
    int _getTriggerMode() const noexcept { return static_cast<int> (std::round (triggerValue)); }

    ZRKClickableWavetable table;
    juce::CachedValue<juce::String> envelopeName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableEnvelopeNode)
};
