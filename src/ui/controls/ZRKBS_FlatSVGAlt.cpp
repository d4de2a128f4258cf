/*
 * Shows the icon alone; a press takes onOverColour directly, whatever the toggle state, and
 * otherwise getStateColour chooses from toggle and hover.
 */
#include "ui/controls/ZRKBS_FlatSVGAlt.h"

#include "tables/ZRKPalette.h"

ZRKBS_FlatSVGAlt::ZRKBS_FlatSVGAlt (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey2, p.grey4, p.yellow1, p.yellow2);
}

void ZRKBS_FlatSVGAlt::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    icon.setColour (isDown ? onOverColour : getStateColour (isHighlighted));
    _drawIconCentredOn (g, icon, _centre());
}
