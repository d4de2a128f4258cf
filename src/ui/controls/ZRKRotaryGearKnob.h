#pragma once

#include "ui/controls/ZRKRotaryKnobBody.h"

/** The 42-pixel knob body of look 3, with a notched gear-shaped cap that turns with the value. */
class ZRKRotaryGearKnob : public ZRKRotaryKnobBody
{
public:
    explicit ZRKRotaryGearKnob (ZRKParameterKnob* knobToDraw);
    ~ZRKRotaryGearKnob() override;

    void paint (juce::Graphics& g) override;

    /** The cap's outline: the gear drawing's outline mapped onto a 32-pixel square around the centre. */
    juce::Path gearOutline;

private:
    ZRKShadowPainter bodyShadow, faceShadow;
    juce::Path capShadowOutline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryGearKnob)
};
