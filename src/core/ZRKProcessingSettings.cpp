/*
 * Keeps two processing settings in a state tree and mirrors them into atomics. The constructor
 * fills in missing defaults and mirrors once; later edits, or a redirect to another tree, arrive
 * through the listener callbacks and end in the same _mirrorValues.
 */
#include "core/ZRKProcessingSettings.h"

#include "tables/ZRKSettingsIds.h"

namespace
{
    constexpr int defaultOversamplingExponent = 0;
    constexpr int defaultInternalBlockSizeIndex = 5; // 256 samples at 44.1 kHz
}

ZRKProcessingSettings::ZRKProcessingSettings (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      tree (juce::Identifier (treeType))
{
    tree.addListener (this);

    const auto& ids = ZRKSettingsIds::get();

    if (! tree.hasProperty (ids.OversamplingFactor))
        tree.setProperty (ids.OversamplingFactor, defaultOversamplingExponent, nullptr);

    if (! tree.hasProperty (ids.InternalBlockSize))
        tree.setProperty (ids.InternalBlockSize, defaultInternalBlockSizeIndex, nullptr);

    // Needed when both properties were already present, since no callback has run then.
    _mirrorValues();
}

ZRKProcessingSettings::~ZRKProcessingSettings()
{
    tree.removeListener (this);
}

void ZRKProcessingSettings::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    const auto& ids = ZRKSettingsIds::get();

    // Listeners also hear of changes in child trees, so the tree is compared as well as the
    // property.
    if (changedTree == tree && (property == ids.OversamplingFactor || property == ids.InternalBlockSize))
        _mirrorValues();
}

void ZRKProcessingSettings::valueTreeRedirected (juce::ValueTree&)
{
    // A redirect replaces the whole tree without a callback per property, so both values are read
    // again.
    _mirrorValues();
}

void ZRKProcessingSettings::_mirrorValues()
{
    const auto& ids = ZRKSettingsIds::get();
    // A stored exponent outside the stage's range (a hand-edited or damaged preset) is clamped.
    oversamplingExponent.store (juce::jlimit (0, maxOversamplingExponent,
                                              static_cast<int> (tree.getProperty (ids.OversamplingFactor, defaultOversamplingExponent))),
                                std::memory_order_relaxed);
    internalBlockSizeIndex.store (static_cast<int> (tree.getProperty (ids.InternalBlockSize, defaultInternalBlockSizeIndex)),
                                  std::memory_order_relaxed);
}
