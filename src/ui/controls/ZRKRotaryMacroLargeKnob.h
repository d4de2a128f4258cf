#pragma once

#include "ui/controls/ZRKRotaryMacroKnob.h"

/** The 92-pixel large macro knob body (look 1): its cap edge is lit by two crescents. */
class ZRKRotaryMacroLargeKnob : public ZRKRotaryMacroKnob
{
public:
    explicit ZRKRotaryMacroLargeKnob (ZRKParameterKnob* knobToDraw);

protected:
    void fillCap (juce::Graphics& g, const juce::ColourGradient& capGradient) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryMacroLargeKnob)
};
