#include "core/ZRKProcessingSettings.h"

#include "core/ZRKProcessorConstants.h"

namespace
{
    constexpr int defaultOversamplingExponent = 0;
    constexpr int defaultInternalBlockSizeIndex = 5; // 256 samples at 44.1 kHz
}

ZRKProcessingSettings::ZRKProcessingSettings (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      tree (juce::Identifier (ZRKProcessorConstants::processingSettingsType))
{
    if (! tree.hasProperty (oversamplingFactorId))
        tree.setProperty (oversamplingFactorId, defaultOversamplingExponent, nullptr);

    if (! tree.hasProperty (internalBlockSizeId))
        tree.setProperty (internalBlockSizeId, defaultInternalBlockSizeIndex, nullptr);
}

int ZRKProcessingSettings::getOversamplingExponent() const
{
    return juce::jmax (0, static_cast<int> (tree.getProperty (oversamplingFactorId, defaultOversamplingExponent)));
}

int ZRKProcessingSettings::getInternalBlockSizeIndex() const
{
    return static_cast<int> (tree.getProperty (internalBlockSizeId, defaultInternalBlockSizeIndex));
}
