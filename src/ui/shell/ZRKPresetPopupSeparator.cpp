/*
 * Draws the rule with a three-stop horizontal gradient: the ends share the middle's colour at zero
 * alpha, so only the opacity changes along it.
 */
#include "ui/shell/ZRKPresetPopupSeparator.h"

#include "tables/ZRKPalette.h"

void ZRKPresetPopupSeparator::paint (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto colour = ZRKPalette::get().grey[4];
    juce::ColourGradient fade (colour.withAlpha (0.0f), area.getX(), area.getY(),
                               colour.withAlpha (0.0f), area.getRight(), area.getY(), false);
    fade.addColour (0.5, colour);
    g.setGradientFill (fade);
    g.fillRect (area);
}
