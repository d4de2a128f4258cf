#pragma once

#include <juce_graphics/juce_graphics.h>

/** The two colours in which a view draws a modulation connection; what each colours is the view's choice. */
struct ZRKModulationDisplayStyle
{
    juce::Colour first;
    juce::Colour second;
};
