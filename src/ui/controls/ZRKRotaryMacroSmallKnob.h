#pragma once

#include "ui/controls/ZRKRotaryMacroKnob.h"

/** The 60-pixel small macro knob body (look 0 and the looks without a body of their own): half-pixel lit edges. */
class ZRKRotaryMacroSmallKnob : public ZRKRotaryMacroKnob
{
public:
    explicit ZRKRotaryMacroSmallKnob (ZRKParameterKnob* knobToDraw);

protected:
    void fillCap (juce::Graphics& g, const juce::ColourGradient& capGradient) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryMacroSmallKnob)
};
