#pragma once

#include <initializer_list>

#include "ui/controls/ZRKKnobLayerBase.h"
#include "ui/foundation/ZRKShadowPainter.h"

/**
    The base of the rotary knob bodies: the disc under the modulation rings. It holds the body's
    centre and diameter, reads the value and its angle at every paint, and offers the drawing
    steps the bodies share (discs, vertical gradients, the brushed conic face and the pointer).
*/
class ZRKRotaryKnobBody : public ZRKKnobLayerBase
{
public:
    explicit ZRKRotaryKnobBody (ZRKParameterKnob* knobToDraw);
    ~ZRKRotaryKnobBody() override;

    /** Knob centre and outer diameter of the body disc, in knob pixels. */
    juce::Point<float> centre;
    float diameter = 0.0f;

    /** Set at every paint from the knob's value. */
    float valueProportion = 0.0f, valueAngle = 0.0f;

protected:
    /** One colour stop of the conic face. */
    struct Stop
    {
        double position;
        juce::uint32 argb;
    };

    /** Reads the value and its angle; call first in every paint. */
    void readValue();

    /** The circle of radius r around the centre. */
    juce::Path disc (float r) const;

    /** Fills a path with a top-to-bottom gradient over the disc of radius r. */
    void fillVertical (juce::Graphics& g, const juce::Path& path, float r, juce::uint32 top, juce::uint32 bottom) const;

    /** The brushed face: a conic gradient clipped to the disc of radius r, over a square of half-size h. */
    void fillConicFace (juce::Graphics& g, float r, int h, std::initializer_list<Stop> stops, float turns) const;

    /** The light pointer at the value angle, from radius r1 to r2. */
    void drawPointer (juce::Graphics& g, float r1, float r2, float width) const;

    /** The body-shadow outline: the body disc inset by half a percent of the knob's width. */
    juce::Path insetShadowEllipse() const;

    /** Draws a painter's shadow of a path over the knob's whole area. */
    void drawShadow (juce::Graphics& g, ZRKShadowPainter& painter, const juce::Path& path) const;

    /** Fills a path three times: moved down-right in one colour, up-left in another, then in place with the gradient. */
    static void fillWithOffsetEdges (juce::Graphics& g, juce::Path path, float offset, juce::Colour lowerRight,
                                     juce::Colour upperLeft, const juce::ColourGradient& face);

    /** A painter that draws the given shadow layers (colour, x, y, blur; outer, no spread). */
    static void addShadowLayers (ZRKShadowPainter& painter, std::initializer_list<ZRKShadowLayer> layers);

    /** Pointer colour (grey2) and the purple and light rim highlights. */
    static constexpr juce::uint32 pointerColour = 0xffc9c9d2;
    static constexpr juce::uint32 purpleRimColour = 0xb29280fe;
    static constexpr juce::uint32 lightRimColour = 0xffa3aec2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryKnobBody)
};
