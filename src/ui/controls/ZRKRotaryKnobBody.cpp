/*
 * Provides the drawing steps that the rotary knob bodies combine in their paint methods, all
 * placed around the shared centre in knob pixels. A subclass sets centre and diameter in its
 * constructor. Its paint then calls readValue before anything that uses valueProportion or
 * valueAngle, and the order of its later calls decides which layer covers which.
 */
#include "ui/controls/ZRKRotaryKnobBody.h"

#include "ui/controls/ZRKParameterKnob.h"
#include "ui/foundation/ZRKGraphics.h"

namespace
{
    /** The shadow ellipse is inset by this fraction of the knob's width. */
    constexpr float shadowInsetFraction = 0.005f;
}

ZRKRotaryKnobBody::ZRKRotaryKnobBody (ZRKParameterKnob* knobToDraw)
    : ZRKKnobLayerBase (knobToDraw)
{
}

ZRKRotaryKnobBody::~ZRKRotaryKnobBody() = default;

void ZRKRotaryKnobBody::readValue()
{
    valueProportion = getValueProportion();
    // Derived from the proportion just stored, so both fields describe the same value for the
    // whole paint.
    valueAngle = ZRKParameterKnob::angleForProportion (valueProportion);
}

juce::Path ZRKRotaryKnobBody::disc (float r) const
{
    juce::Path path;
    path.addEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
    return path;
}

void ZRKRotaryKnobBody::fillVertical (juce::Graphics& g, const juce::Path& path, float r, juce::uint32 top, juce::uint32 bottom) const
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (top), centre.x, centre.y - r,
                                             juce::Colour (bottom), centre.x, centre.y + r, false));
    g.fillPath (path);
}

void ZRKRotaryKnobBody::fillConicFace (juce::Graphics& g, float r, int h, std::initializer_list<Stop> stops, float turns) const
{
    juce::ColourGradient gradient;
    gradient.point1 = { centre.x - r, centre.y };
    gradient.point2 = { centre.x + r, centre.y };

    for (const auto& stop : stops)
        gradient.addColour (stop.position, juce::Colour (stop.argb));

    // Restores the clip region on return, so that later layers are not cut to this disc.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (disc (r));
    // The square sits on whole pixels, dropping any fraction of the centre. It should reach at
    // least as far as r, or the disc's edge stays unfilled: r = 31 with h = 33 leaves 2 pixels to
    // spare.
    const auto cx = static_cast<int> (centre.x), cy = static_cast<int> (centre.y);
    ZRKGraphics::fillConicGradient (g, gradient, { cx - h, cy - h, 2 * h, 2 * h }, turns);
}

void ZRKRotaryKnobBody::drawPointer (juce::Graphics& g, float r1, float r2, float width) const
{
    const auto from = ZRKParameterKnob::pointOnCircle (centre, r1, valueAngle);
    const auto to = ZRKParameterKnob::pointOnCircle (centre, r2, valueAngle);
    juce::Path line;
    line.startNewSubPath (from);
    line.lineTo (to);
    g.setColour (juce::Colour (pointerColour));
    // The rounded caps reach half the width past each end, so a width of 4 adds 2 pixels at both
    // r1 and r2.
    g.strokePath (line, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}

juce::Path ZRKRotaryKnobBody::insetShadowEllipse() const
{
    // Follows the knob component's width, not the disc's: at 200 pixels wide k is 1, so a diameter
    // of 92 shrinks to 90.
    const auto k = shadowInsetFraction * static_cast<float> (knob->getWidth());
    const auto size = juce::jmax (0.0f, diameter - 2.0f * k);
    juce::Path path;
    path.addEllipse (centre.x - diameter / 2.0f + k, centre.y - diameter / 2.0f + k, size, size);
    return path;
}

void ZRKRotaryKnobBody::drawShadow (juce::Graphics& g, ZRKShadowPainter& painter, const juce::Path& path) const
{
    // The area is the whole knob, not the path's bounds, which leaves room for the blur around the
    // path.
    painter.drawForPath (g, { 0, 0, knob->getWidth(), knob->getHeight() }, path);
}

void ZRKRotaryKnobBody::fillWithOffsetEdges (juce::Graphics& g, juce::Path path, float offset, juce::Colour lowerRight,
                                             juce::Colour upperLeft, const juce::ColourGradient& face)
{
    // The path is a by-value copy moved in steps: an offset of 0.5 puts it at +0.5, then -0.5,
    // then back at 0 for the face.
    path.applyTransform (juce::AffineTransform::translation (offset, offset));
    g.setColour (lowerRight);
    g.fillPath (path);
    path.applyTransform (juce::AffineTransform::translation (-2.0f * offset, -2.0f * offset));
    g.setColour (upperLeft);
    g.fillPath (path);
    path.applyTransform (juce::AffineTransform::translation (offset, offset));
    g.setGradientFill (face);
    g.fillPath (path);
}

void ZRKRotaryKnobBody::addShadowLayers (ZRKShadowPainter& painter, std::initializer_list<ZRKShadowLayer> layers)
{
    // Replaces any layers the painter already had, so one call must list them all.
    painter.layers.assign (layers.begin(), layers.end());
}
