/*
 * Supplies the large macro knob's sizes and shadows, and lights its cap with two crescents.
 */
#include "ui/controls/ZRKRotaryMacroLargeKnob.h"

#include "ui/foundation/ZRKGraphics.h"

namespace
{
    /** Inner radius of the two rim crescents. */
    constexpr float crescentInnerRadius = 32.5f;
}

ZRKRotaryMacroLargeKnob::ZRKRotaryMacroLargeKnob (ZRKParameterKnob* knobToDraw)
    : ZRKRotaryMacroKnob (knobToDraw, { { 79.0f, 78.0f }, 46.0f, 41.5f, 33.5f, 31.0f, 33, 0xff4e5766, 27.0f, 21.5f, 4.0f },
                          { { 0x73000000, 1, 3, 5 }, { 0x73000000, 12, 4, 12 } })
{
}

void ZRKRotaryMacroLargeKnob::fillCap (juce::Graphics& g, const juce::ColourGradient& capGradient)
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    g.setGradientFill (capGradient);
    g.fillPath (disc (geometry.capRadius));
    g.setColour (juce::Colour (purpleRimColour));
    // The crescent is 1 pixel wide, from 32.5 to 33.5, and clear of the face of radius 31 painted
    // later. The two angles differ by pi, which puts the crescents opposite each other.
    g.fillPath (ZRKGraphics::makeHalfRingPath (centre.x, centre.y, crescentInnerRadius, geometry.capRadius, pi / 4.0f));
    g.setColour (juce::Colour (lightRimColour));
    g.fillPath (ZRKGraphics::makeHalfRingPath (centre.x, centre.y, crescentInnerRadius, geometry.capRadius, 5.0f * pi / 4.0f));
}
