/*
 * Passes two fixed colours to the steel mini knob body and adds no drawing steps of its own.
 */
#pragma once

#include "ui/controls/ZRKRotarySteelMiniKnob.h"

/** The light-steel mini knob body (look 4). */
class ZRKRotaryLightSteelMiniKnob : public ZRKRotarySteelMiniKnob
{
public:
    explicit ZRKRotaryLightSteelMiniKnob (ZRKParameterKnob* knobToDraw) : ZRKRotarySteelMiniKnob (knobToDraw, 0xff4e5766, 0xffa3aec2) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryLightSteelMiniKnob)
};
