#pragma once

#include "ui/controls/ZRKRotarySteelMiniKnob.h"

/** The dark-steel mini knob body (look 5 and the macro-mini look 2). */
class ZRKRotaryDarkSteelMiniKnob : public ZRKRotarySteelMiniKnob
{
public:
    explicit ZRKRotaryDarkSteelMiniKnob (ZRKParameterKnob* knobToDraw) : ZRKRotarySteelMiniKnob (knobToDraw, 0xff434c5a, 0xff282c33) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryDarkSteelMiniKnob)
};
