#pragma once

#include "graph/ZRKProcessorNodeBase.h"

/**
    A macro modulator (graph nodes 7 and 8): a knob, itself modulatable, whose value is published
    once per block as a modulation source, with a user-editable name kept in the node state.
*/
class ZRKMacroNode : public ZRKProcessorNodeBase
{
public:
    ZRKMacroNode (int id, ZRKProcessorInterface* processorInterface);
    ~ZRKMacroNode() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    using ZRKProcessorNodeBase::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;


    /** Publishes the macro's present value as the node's output snapshot. */
    void resetProcessingState() override;

    /** Puts the name back to "Untitled" and rebinds the cached name to it. */
    void initialiseNodeState() override;

    /** Keeps the name a restored state or preset brings to valid characters and maxMacroNameLength. */
    void readNodeState (bool restoringHostState) override;

    void readRows (const ZRKRowReader& read) override;

    /** The slot name, followed by " - " and the user's name unless that equals the slot name ignoring case. */
    juce::String getDisplayName() override;

    /** The user's name as cached from the node state. */
    juce::String getMacroName() const { return macroName.get(); }

    /** The knob's value as last read (0..1); written on the audio thread. */
    std::atomic<float> macroValue { 0.0f };

private:
    void _initVoicedModOut();

    juce::CachedValue<juce::String> macroName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMacroNode)
};
