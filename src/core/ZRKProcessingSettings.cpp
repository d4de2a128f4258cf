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
    tree.addListener (this);

    if (! tree.hasProperty (oversamplingFactorId))
        tree.setProperty (oversamplingFactorId, defaultOversamplingExponent, nullptr);

    if (! tree.hasProperty (internalBlockSizeId))
        tree.setProperty (internalBlockSizeId, defaultInternalBlockSizeIndex, nullptr);

    _mirrorValues();
}

ZRKProcessingSettings::~ZRKProcessingSettings()
{
    tree.removeListener (this);
}

void ZRKProcessingSettings::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    if (changedTree == tree && (property == oversamplingFactorId || property == internalBlockSizeId))
        _mirrorValues();
}

void ZRKProcessingSettings::valueTreeRedirected (juce::ValueTree&)
{
    _mirrorValues();
}

void ZRKProcessingSettings::_mirrorValues()
{
    oversamplingExponent.store (juce::jmax (0, static_cast<int> (tree.getProperty (oversamplingFactorId, defaultOversamplingExponent))),
                                std::memory_order_relaxed);
    internalBlockSizeIndex.store (static_cast<int> (tree.getProperty (internalBlockSizeId, defaultInternalBlockSizeIndex)),
                                  std::memory_order_relaxed);
}
