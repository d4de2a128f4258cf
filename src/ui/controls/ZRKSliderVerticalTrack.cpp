/*
 * Fills the rounded track, then draws the shadow over that fill using the same path; the
 * constructor selects the shadow preset before any painting.
 */
#include "ui/controls/ZRKSliderVerticalTrack.h"

ZRKSliderVerticalTrack::ZRKSliderVerticalTrack (ZRKParameterKnob* knobToDraw)
    : ZRKSliderLayer (knobToDraw)
{
    shadowPainter.setPreset (shadowPreset);
}

ZRKSliderVerticalTrack::~ZRKSliderVerticalTrack() = default;

void ZRKSliderVerticalTrack::paint (juce::Graphics& g)
{
    const auto path = rounded (trackBounds, corner);
    g.setColour (juce::Colour (midGrey));
    g.fillPath (path);
    shadowPainter.drawForPath (g, getKnobArea(), path);
}
