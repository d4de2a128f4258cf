#pragma once

#include "ui/controls/ZRKRotaryKnobBody.h"

/**
    The 30-pixel brushed-steel mini knob body; the dark and the light variant differ only in the
    two alternating colours of the brushed face.
*/
class ZRKRotarySteelMiniKnob : public ZRKRotaryKnobBody
{
public:
    ZRKRotarySteelMiniKnob (ZRKParameterKnob* knobToDraw, juce::uint32 faceColourA, juce::uint32 faceColourB);
    ~ZRKRotarySteelMiniKnob() override;

    void paint (juce::Graphics& g) override;

private:
    const juce::uint32 faceA, faceB;
    ZRKShadowPainter bodyShadow, faceShadow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotarySteelMiniKnob)
};
