#pragma once

#include <juce_graphics/juce_graphics.h>

/** The fixed rectangles of one knob look, in container pixels, and its label placement. */
struct ZRKKnobLayout
{
    juce::Rectangle<int> container, knob, modulationSlider, assignmentDropdown;
    float labelWidthFraction = 0.8f;
    int labelTop = 0;
};
