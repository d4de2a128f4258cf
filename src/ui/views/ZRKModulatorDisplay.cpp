/*
 * Paints a rounded panel and border around a plot that a subclass supplies; resizing rebuilds the
 * outline that shadow, clip, fill and border share, and frame callbacks request the repaints.
 */
#include "ui/views/ZRKModulatorDisplay.h"

#include "tables/ZRKPalette.h"
#include "ui/views/ZRKModulatorPanelLayout.h"

ZRKModulatorDisplay::ZRKModulatorDisplay (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    shadow->setTargetComponent (this);
    shadow->setShadowEnabled (true, false);
    setCallVBlankCallback (true);
}

void ZRKModulatorDisplay::resized()
{
    outline = ZRKModulatorPanelLayout::makeOutline (getLocalBounds());
    shadow->setShadowPath (outline);
}

void ZRKModulatorDisplay::vBlankCallback()
{
    if (isShowing() && plotChanged())
        repaint();
}

void ZRKModulatorDisplay::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (outline);
    g.setColour (palette.grey10);
    g.fillPath (outline);

    paintPlot (g);

    g.setColour (palette.grey5);
    // The clip is still the outline here, so only the inner half of the 2-pixel stroke shows.
    g.strokePath (outline, juce::PathStrokeType (ZRKModulatorPanelLayout::displayOutlineThickness));
}
