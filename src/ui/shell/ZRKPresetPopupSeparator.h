#pragma once

#include <juce_graphics/juce_graphics.h>

/** The horizontal rule of the preset popup's views. */
namespace ZRKPresetPopupSeparator
{
    /** Fills the rectangle with grey 4 fading out to transparent towards both ends. */
    void paint (juce::Graphics& g, juce::Rectangle<float> area);
}
