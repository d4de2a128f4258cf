/*
 * Draws a disc across the button's bounds and the icon over it; the disc follows the toggle state
 * alone, while the icon's tint also reacts to hover.
 */
#include "ui/controls/ZRKBS_FlatSVGFill.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

ZRKBS_FlatSVGFill::ZRKBS_FlatSVGFill (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton),
      offFillColour (ZRKPalette::get().grey9),
      onFillColour (ZRKPalette::get().grey10)
{
}

void ZRKBS_FlatSVGFill::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    g.setColour (owner->getToggleState() ? onFillColour : offFillColour);
    // A true circle only when the button is square.
    g.fillEllipse (0.0f, 0.0f, static_cast<float> (_width()), static_cast<float> (_height()));
    icon.setColour (getStateColour (isHighlighted));
    _drawIconCentredOn (g, icon, _centre());
}
