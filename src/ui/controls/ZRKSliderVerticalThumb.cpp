/*
 * Draws a light bar with a darker line at the value, measured upwards from the track's bottom
 * because screen y grows downwards.
 */
#include "ui/controls/ZRKSliderVerticalThumb.h"

void ZRKSliderVerticalThumb::paint (juce::Graphics& g)
{
    const auto& t = trackBounds;
    const auto ty = t.getBottom() - t.getHeight() * getValueProportion();

    // At proportion 0 or 1 half the bar lies outside the track and is cut here.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (rounded (t, corner));
    g.setColour (juce::Colour (lightGrey));
    g.fillRect (juce::Rectangle<float> (t.getX(), ty - barHeight / 2.0f, t.getWidth(), barHeight));
    g.setColour (juce::Colour (midGrey));
    g.fillRect (juce::Rectangle<float> (t.getX(), ty - lineHeight / 2.0f, t.getWidth(), lineHeight));
}
