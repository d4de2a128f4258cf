/*
 * Paints a slider grip centred on the value's position along the track, with its shadow, centre
 * strip and dots placed from that one position.
 */
#include "ui/controls/ZRKSliderHorizontalThumb.h"

ZRKSliderHorizontalThumb::ZRKSliderHorizontalThumb (ZRKParameterKnob* knobToDraw, const Geometry& geometryToUse)
    : ZRKSliderLayer (knobToDraw), geometry (geometryToUse)
{
    shadowPainter.setPreset (shadowPreset);
}

ZRKSliderHorizontalThumb::~ZRKSliderHorizontalThumb() = default;

void ZRKSliderHorizontalThumb::paint (juce::Graphics& g)
{
    // A track from 10 to 110 at value 0.25 gives 35, so a 12 pixel grip covers 29 to 41. At either
    // end of the range half the grip overhangs the track.
    const auto tx = getValueProportion() * trackBounds.getWidth() + trackBounds.getX();
    const auto path = rounded ({ tx - geometry.width / 2.0f, 0.0f, geometry.width, geometry.height }, corner);

    // The painter blurs again only when the grip's outline differs from the one it holds.
    shadowPainter.drawForPath (g, getKnobArea(), path);

    g.setColour (juce::Colour (midGrey));
    g.fillPath (path);
    g.setColour (juce::Colour (darkGrey));
    g.fillRect (juce::Rectangle<float> (tx - geometry.stripWidth / 2.0f, 0.0f, geometry.stripWidth, geometry.height));
    // Back to the body's colour, so that the dots stand out against the darker strip.
    g.setColour (juce::Colour (midGrey));

    for (const auto y : geometry.dotYs)
        g.fillEllipse (tx - geometry.dotOffsetX, y, geometry.dotSize, geometry.dotSize);
}
