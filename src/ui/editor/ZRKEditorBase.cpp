/*
 * Looks up the window scale in the settings reached through the processor, and falls back to 1
 * while there is no owner or no settings object.
 */
#include "ui/editor/ZRKEditorBase.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessorInterface.h"

namespace
{
    constexpr double defaultScaleFactor = 1.0;
}

ZRKEditorBase::ZRKEditorBase (juce::AudioProcessor& processor, ZRKProcessorInterface* processorInterface)
    : juce::AudioProcessorEditor (processor),
      ZRKProcessorAccess (processorInterface)
{
}

double ZRKEditorBase::getScaleFactor()
{
    auto* globalInfo = owner != nullptr ? owner->getGlobalInfo() : nullptr;

    if (globalInfo == nullptr)
        return defaultScaleFactor;

    // Writing the default before reading means the first call also leaves an entry in the
    // settings.
    globalInfo->setPropertyIfMissing (editorScaleFactorId, defaultScaleFactor);
    return static_cast<double> (globalInfo->getProperty (editorScaleFactorId, defaultScaleFactor));
}
