#pragma once

#include "ui/controls/ZRKRotaryKnobBody.h"

/**
    The base of the two macro knob bodies: a dark disc with a rim, a gradient cap with light
    edges, a brushed face and a thick pointer. The large and the small knob differ in their sizes,
    their outer gradient and how they light the cap's edge.
*/
class ZRKRotaryMacroKnob : public ZRKRotaryKnobBody
{
public:
    /** The sizes of one macro body, in knob pixels. */
    struct Geometry
    {
        juce::Point<float> centre;
        float outerRadius, rimRadius, capRadius, faceRadius;
        int faceHalfSize;
        juce::uint32 outerTop;
        float pointerFrom, pointerTo, pointerWidth;
    };

    ZRKRotaryMacroKnob (ZRKParameterKnob* knobToDraw, const Geometry& geometry, std::initializer_list<ZRKShadowLayer> bodyLayers);
    ~ZRKRotaryMacroKnob() override;

    void paint (juce::Graphics& g) override;

protected:
    /** Fills the cap (the disc of capRadius) with its gradient and lights its edge. */
    virtual void fillCap (juce::Graphics& g, const juce::ColourGradient& capGradient) = 0;

    const Geometry geometry;

private:
    ZRKShadowPainter bodyShadow, faceShadow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryMacroKnob)
};
