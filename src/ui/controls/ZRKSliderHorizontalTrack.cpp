/*
 * Paints the slider's track, which does not depend on the value. One rounded path serves both the
 * shadow and the bar filled over it, so their outlines match.
 */
#include "ui/controls/ZRKSliderHorizontalTrack.h"

ZRKSliderHorizontalTrack::ZRKSliderHorizontalTrack (ZRKParameterKnob* knobToDraw, float cornerSize)
    : ZRKSliderLayer (knobToDraw), corner (cornerSize)
{
    shadowPainter.setPreset (shadowPreset);
}

ZRKSliderHorizontalTrack::~ZRKSliderHorizontalTrack() = default;

void ZRKSliderHorizontalTrack::paint (juce::Graphics& g)
{
    const auto path = rounded (trackBounds, corner);
    shadowPainter.drawForPath (g, getKnobArea(), path);
    g.setColour (juce::Colour (lightGrey));
    g.fillPath (path);
}
