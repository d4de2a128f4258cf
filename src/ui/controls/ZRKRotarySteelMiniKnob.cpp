/*
 * Paints a round metal knob from the bottom up: body shadow, outer disc, rim, face shadow, brushed
 * face, two edge highlights and the pointer. The shadow layers are set up once in the constructor
 * and drawn at each paint. Only the face and the pointer are meant to follow the value.
 */
#include "ui/controls/ZRKRotarySteelMiniKnob.h"

#include "ui/foundation/ZRKGraphics.h"

namespace
{
    constexpr float centreXY = 23.0f, bodyDiameter = 30.0f;
    constexpr float outerRadius = 15.0f, rimRadius = 14.0f, rotarySteelMiniKnobFaceRadius = 10.0f;
    constexpr int faceHalfSize = 12;

    /** The brushed face turns by this share of a full sweep between the ends of the range. */
    constexpr float rotarySteelMiniKnobFaceTurns = 0.9f;
}

ZRKRotarySteelMiniKnob::ZRKRotarySteelMiniKnob (ZRKParameterKnob* knobToDraw, juce::uint32 faceColourA, juce::uint32 faceColourB)
    : ZRKRotaryKnobBody (knobToDraw), faceA (faceColourA), faceB (faceColourB)
{
    // Centre 23 and radius 15 place the body between 8 and 38 on both axes.
    centre = { centreXY, centreXY };
    diameter = bodyDiameter;
    addShadowLayers (bodyShadow, { { 0x73000000, 3, 5, 5 }, { 0x73000000, 4, 6, 9 } });
    addShadowLayers (faceShadow, { { 0xa6000000, 2, 2, 6 } });
}

ZRKRotarySteelMiniKnob::~ZRKRotarySteelMiniKnob() = default;

void ZRKRotarySteelMiniKnob::paint (juce::Graphics& g)
{
    readValue();
    drawShadow (g, bodyShadow, insetShadowEllipse());
    fillVertical (g, disc (outerRadius), outerRadius, 0xff99a7be, 0xff656f81);
    // One pixel smaller than the disc below, which leaves that disc visible as a thin edge.
    fillVertical (g, disc (rimRadius), rimRadius, 0xff4b5461, 0xff1d2127);
    drawShadow (g, faceShadow, disc (rotarySteelMiniKnobFaceRadius));
    // The first and last stops share a colour, so the sweep closes without a seam. The turn falls
    // as the value rises: 0.9 at proportion 0, 0.45 at 0.5 and 0 at 1.
    fillConicFace (g, rotarySteelMiniKnobFaceRadius, faceHalfSize, { { 0.0, faceA }, { 0.25, faceB }, { 0.5, faceA }, { 0.75, faceB }, { 1.0, faceA } },
                   (1.0f - valueProportion) * rotarySteelMiniKnobFaceTurns);

    g.setColour (juce::Colour (purpleRimColour));
    // The two half rings sit half a turn apart at fixed angles, so they stay still while the face
    // turns beneath them.
    g.fillPath (ZRKGraphics::makeHalfRingPath (centre.x, centre.y, 9.0f, rotarySteelMiniKnobFaceRadius, juce::MathConstants<float>::pi / 4.0f));
    g.setColour (juce::Colour (lightRimColour));
    g.fillPath (ZRKGraphics::makeHalfRingPath (centre.x, centre.y, 9.5f, rotarySteelMiniKnobFaceRadius, 5.0f * juce::MathConstants<float>::pi / 4.0f));

    drawPointer (g, 9.0f, 5.5f, 2.0f);
}
