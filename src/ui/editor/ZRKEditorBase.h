#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKProcessorAccess.h"

/**
    The base of the plug-in's editor window. Components inside it find it by walking up their
    parents and read the window scale from it.
*/
class ZRKEditorBase : public juce::AudioProcessorEditor,
                      public ZRKProcessorAccess
{
public:
    /** The machine-wide setting that holds the window scale. */
    static inline const juce::Identifier editorScaleFactorId { "EDITOR_SCALE_FACTOR" };

    ZRKEditorBase (juce::AudioProcessor& processor, ZRKProcessorInterface* processorInterface);

    /** The window scale stored in the machine-wide settings; stores 1 first when the setting is missing. */
    double getScaleFactor();
};
