/*
 * Paints both macro knob bodies from one set of sizes, stacking ever smaller discs: outer disc,
 * rim, cap and brushed face, then the pointer. A subclass supplies the Geometry and implements
 * fillCap, which runs after the cap's shadow and before the face.
 */
#include "ui/controls/ZRKRotaryMacroKnob.h"

namespace
{
    constexpr float faceTurns = 0.9f;
    constexpr juce::uint32 rotaryMacroKnobGrey6 = 0xff434c5a, rotaryMacroKnobGrey8 = 0xff282c33;
}

ZRKRotaryMacroKnob::ZRKRotaryMacroKnob (ZRKParameterKnob* knobToDraw, const Geometry& geometryToUse,
                                        std::initializer_list<ZRKShadowLayer> bodyLayers)
    : ZRKRotaryKnobBody (knobToDraw), geometry (geometryToUse)
{
    // The base's drawing steps read centre and diameter, so both must be filled from the geometry
    // before the first paint.
    centre = geometry.centre;
    diameter = 2.0f * geometry.outerRadius;
    addShadowLayers (bodyShadow, bodyLayers);
    addShadowLayers (faceShadow, { { 0xd9000000, 2, 2, 6 } });
}

ZRKRotaryMacroKnob::~ZRKRotaryMacroKnob() = default;

void ZRKRotaryMacroKnob::paint (juce::Graphics& g)
{
    readValue();
    drawShadow (g, bodyShadow, insetShadowEllipse());
    fillVertical (g, disc (geometry.outerRadius), geometry.outerRadius, geometry.outerTop, 0xff39404a);
    fillVertical (g, disc (geometry.rimRadius), geometry.rimRadius, 0xff2b3038, 0xff2b2f36);
    drawShadow (g, faceShadow, disc (geometry.capRadius));

    // From a quarter of the cap's diameter left of the centre to a quarter right and half a diameter lower.
    const auto quarter = geometry.capRadius / 2.0f;
    fillCap (g, juce::ColourGradient (juce::Colour (0xff424750), centre.x - quarter, centre.y,
                                      juce::Colour (0xff17191b), centre.x + quarter, centre.y + geometry.capRadius, false));

    // The face turns against the value and stays short of a full turn: 0.9 at value 0, 0.45
    // halfway and 0 at the top.
    fillConicFace (g, geometry.faceRadius, geometry.faceHalfSize,
                   { { 0.0, rotaryMacroKnobGrey8 }, { 0.25, rotaryMacroKnobGrey6 }, { 0.5, rotaryMacroKnobGrey8 }, { 0.75, rotaryMacroKnobGrey6 }, { 1.0, rotaryMacroKnobGrey8 } },
                   (1.0f - valueProportion) * faceTurns);
    drawPointer (g, geometry.pointerFrom, geometry.pointerTo, geometry.pointerWidth);
}
