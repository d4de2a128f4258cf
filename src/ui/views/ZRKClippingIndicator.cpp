/*
 * Shows whether a level is over 0 dB. The frame callback stores a level and asks for a repaint
 * when 0 dB is crossed; paint then clamps the stored level and picks the colour.
 */
#include "ui/views/ZRKClippingIndicator.h"

#include "tables/ZRKPalette.h"

ZRKClippingIndicator::ZRKClippingIndicator (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface), feeds (*processorInterface)
{
    setInterceptsMouseClicks (false, false);
}

void ZRKClippingIndicator::paint (juce::Graphics& g)
{
    heldLevel = juce::jlimit (floorDb, 0.0f, heldLevel);

    const auto& palette = ZRKPalette::get();
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (isLit() ? palette.red1 : palette.grey10);
    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.5f);
}

void ZRKClippingIndicator::vBlankCallback()
{
    if (! isShowing())
        return;

    const auto level = feeds.getLevelDb (levelSource);
    // From a held 0 dB, a level of -10 gives -0.7, a fall that turns the lamp grey.
    const auto candidate = heldLevel < level ? level : heldLevel - fallPerFrameDb;
    const auto rises = heldLevel <= 0.0f && candidate > 0.0f;
    const auto falls = heldLevel >= 0.0f && candidate < 0.0f;

    if (rises || falls)
    {
        heldLevel = candidate;
        repaint();
    }
}
