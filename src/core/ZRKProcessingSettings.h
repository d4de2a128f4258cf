#pragma once

#include <atomic>

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"

/**
    Per-instance processing settings: the oversampling exponent and the internal block-size index,
    kept in the tree that presets save as their "Global_Properties" section, plus the one-shot
    requests that tell the audio path to re-prepare. The tree is written on the message thread;
    both values are mirrored into atomics so that the audio path never reads the tree.
*/
class ZRKProcessingSettings : private ZRKProcessorAccess,
                              private juce::ValueTree::Listener
{
public:
    /** Type of the settings tree and of the preset section that saves it. */
    static constexpr const char* treeType = "Global_Properties";

    /** The largest oversampling exponent the audio path runs (factor 2^4 = 16); larger settings are clamped to it. */
    static constexpr int maxOversamplingExponent = 4;

    explicit ZRKProcessingSettings (ZRKProcessorInterface* owner);
    ~ZRKProcessingSettings() override;

    juce::ValueTree getTree() const { return tree; }

    /** The oversampling exponent F (factor 2^F), 0 to 4. Lock-free. */
    int getOversamplingExponent() const noexcept { return oversamplingExponent.load (std::memory_order_relaxed); }

    /** The internal block-size index into the table 8 ... 256. Lock-free. */
    int getInternalBlockSizeIndex() const noexcept { return internalBlockSizeIndex.load (std::memory_order_relaxed); }

    /** Set by whoever changes the setting, taken (read and cleared) by the audio path. */
    std::atomic<bool> oversamplingChanged { false };
    std::atomic<bool> blockSizeChanged { false };

    /** The last tempo scalar the audio path applied; -1 so that the first block counts as a change. */
    float lastTempoScalar = -1.0f;

private:
    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& redirectedTree) override;
    void _mirrorValues();

    ZRKLifecycleMark lifecycle { "ZRKProcessingSettings" };
    juce::ValueTree tree;
    std::atomic<int> oversamplingExponent { 0 };
    std::atomic<int> internalBlockSizeIndex { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessingSettings)
};
