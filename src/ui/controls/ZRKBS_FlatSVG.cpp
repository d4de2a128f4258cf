/*
 * Tints the inherited icon for the current state just before drawing it centred, so a colour
 * change shows at the next paint.
 */
#include "ui/controls/ZRKBS_FlatSVG.h"

#include "tables/ZRKPalette.h"

ZRKBS_FlatSVG::ZRKBS_FlatSVG (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey1, p.grey4, p.grey5, p.purple2);
}

void ZRKBS_FlatSVG::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    icon.setColour (getStateColour (isHighlighted));
    _drawIconCentredOn (g, icon, _centre());
}
