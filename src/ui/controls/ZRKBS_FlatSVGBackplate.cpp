/*
 * Fills a rounded plate over the whole button and draws the icon on it without touching the icon's
 * colour, so a tint set elsewhere is kept.
 */
#include "ui/controls/ZRKBS_FlatSVGBackplate.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr float plateCornerSize = 4.0f;
}

ZRKBS_FlatSVGBackplate::ZRKBS_FlatSVGBackplate (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    // Zero alpha makes the off plate invisible.
    _setColours (p.grey6.withAlpha (0.0f), p.grey9, p.grey6, p.grey7);
}

void ZRKBS_FlatSVGBackplate::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    // On is tested first, so hovering a switched-on button leaves its plate unchanged.
    g.setColour (owner->getToggleState() ? onColour : (isHighlighted ? offOverColour : offColour));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (_width()), static_cast<float> (_height()), plateCornerSize);
    _drawIconCentredOn (g, icon, _centre());
}
