/*
 * Supplies the small macro knob's sizes and shadows, and lights its cap by painting shifted copies
 * beneath it.
 */
#include "ui/controls/ZRKRotaryMacroSmallKnob.h"

namespace
{
    /** The lit edges are the cap moved by this much down-right (purple) and up-left (light). */
    constexpr float rotaryMacroSmallKnobEdgeOffset = 0.5f;
}

ZRKRotaryMacroSmallKnob::ZRKRotaryMacroSmallKnob (ZRKParameterKnob* knobToDraw)
    : ZRKRotaryMacroKnob (knobToDraw, { { 52.0f, 53.0f }, 30.0f, 27.0f, 22.0f, 21.0f, 23, 0xff4c5563, 17.0f, 13.5f, 3.0f },
                          { { 0x73000000, 1, 3, 5 }, { 0x73000000, 12, 2, 9 } })
{
}

void ZRKRotaryMacroSmallKnob::fillCap (juce::Graphics& g, const juce::ColourGradient& capGradient)
{
    g.setGradientFill (capGradient);
    g.fillPath (disc (geometry.capRadius));
    // The last fill hides both coloured copies except for a thin rim at radius 22, which the face
    // of radius 21 leaves visible.
    fillWithOffsetEdges (g, disc (geometry.capRadius), rotaryMacroSmallKnobEdgeOffset, juce::Colour (purpleRimColour), juce::Colour (lightRimColour),
                         capGradient);
}
