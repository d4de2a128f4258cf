#pragma once

#include <atomic>

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"

/**
    Per-instance processing settings: the oversampling exponent and the internal block-size index,
    kept in the tree that presets save as their "Global_Properties" section, plus the one-shot
    requests that tell the audio path to re-prepare.
*/
class ZRKProcessingSettings : private ZRKProcessorAccess
{
public:
    /** Type of the settings tree and of the preset section that saves it. */
    static constexpr const char* treeType = "Global_Properties";

    explicit ZRKProcessingSettings (ZRKProcessorInterface* owner);

    juce::ValueTree getTree() const { return tree; }

    /** The oversampling exponent F (factor 2^F); never negative. */
    int getOversamplingExponent() const;

    /** The internal block-size index into the table 8 ... 256. */
    int getInternalBlockSizeIndex() const;

    /** Set by whoever changes the setting, taken (read and cleared) by the audio path. */
    std::atomic<bool> oversamplingChanged { false };
    std::atomic<bool> blockSizeChanged { false };

    /** The last tempo scalar the audio path applied; -1 so that the first block counts as a change. */
    float lastTempoScalar = -1.0f;

private:
    ZRKLifecycleMark lifecycle { "ZRKProcessingSettings" };
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessingSettings)
};
