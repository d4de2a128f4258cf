/*
 * Paints a knob body in which a notched cap turns between two brushed faces. The constructor
 * parses the gear drawing once and fits it to the knob's centre; each paint turns a copy of that
 * outline by the value angle. Painting goes from bottom to top: body shadow, body disc, outer
 * face, cap shadow, cap, inner face and pointer.
 */
#include "ui/controls/ZRKRotaryGearKnob.h"


namespace
{
    constexpr float bodyRadius = 21.0f, faceRadius = 20.0f, innerFaceRadius = 13.0f;
    constexpr float capSize = 32.0f;
    constexpr float edgeOffset = 0.5f;
    constexpr juce::uint32 grey6 = 0xff434c5a, grey7 = 0xff353d47, grey8 = 0xff282c33;

    /** The cap: a disc of radius about 16 with six concave notches in its rim. */
    constexpr const char gearSvg[] =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path transform="translate(-.249 -.876)" fill="#9198aa" )svg"
        R"svg(d="m16.249 1.955a2.145 2.145 0 0 1 -1.859-1.079c-4.486.522-8.407 2.913-10.975 6.38a2.172 2.172 0 0 1 -.002 2.159 )svg"
        R"svg(2.143 2.143 0 0 1 -1.86 1.081 16.15 16.15 0 0 0 -1.304 6.38c0 2.266.465 4.423 1.304 6.379a2.145 2.145 0 0 1 1.86 1.081c.397.692.37 )svg"
        R"svg(1.513.002 2.16 2.567 3.466 6.488 5.857 10.975 6.38a2.145 2.145 0 0 1 1.859-1.079c.794 0 1.487.434 1.859 1.079 4.486-.523 )svg"
        R"svg(8.407-2.914 10.975-6.38a2.174 2.174 0 0 1 .002-2.16 2.143 2.143 0 0 1 1.86-1.081 16.145 16.145 0 0 0 1.304-6.379c0-2.266-.465-4.423 )svg"
        R"svg(-1.304-6.38a2.141 2.141 0 0 1 -1.86-1.081 2.172 2.172 0 0 1 -.002-2.159c-2.568-3.467-6.489-5.858-10.976-6.38a2.142 2.142 0 0 1 )svg"
        R"svg(-1.858 1.079z"/></svg>)svg";

    juce::Path makeGearOutline (juce::Point<float> centre)
    {
        juce::Path outline;

        if (const auto svg = juce::XmlDocument::parse (gearSvg))
            if (const auto drawable = juce::Drawable::createFromSVG (*svg))
                outline = drawable->getOutlineAsPath();

        const auto bounds = outline.getBounds();

        // A drawing that could not be parsed leaves the outline empty; it is returned here because
        // the scaling below divides by its width and height.
        if (bounds.isEmpty())
            return outline;

        // The outline moves to the origin first, so that scaling does not shift it. Width and
        // height are scaled separately to fill the square exactly: around the centre (55, 42) it
        // spans 39 to 71 across and 26 to 58 down.
        outline.applyTransform (juce::AffineTransform::translation (-bounds.getX(), -bounds.getY())
                                    .scaled (capSize / bounds.getWidth(), capSize / bounds.getHeight())
                                    .translated (centre.x - capSize / 2.0f, centre.y - capSize / 2.0f));
        return outline;
    }
}

ZRKRotaryGearKnob::ZRKRotaryGearKnob (ZRKParameterKnob* knobToDraw)
    : ZRKRotaryKnobBody (knobToDraw)
{
    // Must be set before makeGearOutline, which places the cap around it.
    centre = { 55.0f, 42.0f };
    diameter = 2.0f * bodyRadius;
    gearOutline = makeGearOutline (centre);
    addShadowLayers (bodyShadow, { { 0x73000000, 1, 4, 8 } });
    addShadowLayers (faceShadow, { { 0xd9000000, 2, 2, 6 } });
}

ZRKRotaryGearKnob::~ZRKRotaryGearKnob() = default;

void ZRKRotaryGearKnob::paint (juce::Graphics& g)
{
    readValue();
    // Runs against the value: a proportion of 0.25 gives 0.75 turns, and the full value gives 0.
    const auto turns = 1.0f - valueProportion;

    drawShadow (g, bodyShadow, disc (bodyRadius));
    fillVertical (g, disc (bodyRadius), bodyRadius, 0xff5a6475, 0xff444d59);
    // The first and last stops share one grey, so the gradient closes without a visible seam.
    fillConicFace (g, faceRadius, static_cast<int> (faceRadius),
                   { { 0.0, grey7 }, { 0.2, grey8 }, { 0.4, grey7 }, { 0.6, grey8 }, { 0.8, grey7 }, { 0.9, grey8 }, { 1.0, grey7 } }, turns);

    // A copy is turned because gearOutline must stay at angle zero; turning the member itself
    // would add up the angles of successive paints.
    auto cap = gearOutline;
    cap.applyTransform (juce::AffineTransform::rotation (valueAngle, centre.x, centre.y));

    // The cap's shadow is blurred once, at the angle of the first paint, and reused while the cap turns.
    if (capShadowOutline.isEmpty())
        capShadowOutline = cap;

    drawShadow (g, faceShadow, capShadowOutline);

    const auto half = capSize / 2.0f;
    fillWithOffsetEdges (g, cap, edgeOffset, juce::Colour (0xff8d7aff), juce::Colour (0xbfe4e4eb),
                         juce::ColourGradient (juce::Colour (0xff6c788c), centre.x - half, centre.y - half,
                                               juce::Colour (0xff0b0c0e), centre.x + half, centre.y + half, false));

    // Painted after the cap to cover its middle: this face has a radius of 13, inside the cap's
    // 16.
    fillConicFace (g, innerFaceRadius, static_cast<int> (innerFaceRadius),
                   { { 0.0, grey6 }, { 0.2, grey8 }, { 0.4, grey6 }, { 0.6, grey8 }, { 0.8, grey6 }, { 0.9, grey8 }, { 1.0, grey6 } }, turns);
    drawPointer (g, 10.0f, 6.0f, 2.5f);
}
