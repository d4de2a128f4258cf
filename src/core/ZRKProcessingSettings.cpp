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
    const auto& ids = ZRKSettingsIds::get();

    if (! tree.hasProperty (ids.OversamplingFactor))
        tree.setProperty (ids.OversamplingFactor, defaultOversamplingExponent, nullptr);

    if (! tree.hasProperty (ids.InternalBlockSize))
        tree.setProperty (ids.InternalBlockSize, defaultInternalBlockSizeIndex, nullptr);
}

int ZRKProcessingSettings::getOversamplingExponent() const
{
    return juce::jmax (0, static_cast<int> (tree.getProperty (ZRKSettingsIds::get().OversamplingFactor, defaultOversamplingExponent)));
}

int ZRKProcessingSettings::getInternalBlockSizeIndex() const
{
    return static_cast<int> (tree.getProperty (ZRKSettingsIds::get().InternalBlockSize, defaultInternalBlockSizeIndex));
}
