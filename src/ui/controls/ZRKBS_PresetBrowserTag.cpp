/*
 * Paints a preset browser tag as a filled pill with its text centred on top. The constructor loads
 * the colours and font once, and each paint picks fill and text colour from the owner's toggle
 * state, the mouse and the press.
 */
#include "ui/controls/ZRKBS_PresetBrowserTag.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

ZRKBS_PresetBrowserTag::ZRKBS_PresetBrowserTag (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey3, p.grey5, p.blue3, p.purple2);
    font = ZRKFonts::get().ui10;
}

void ZRKBS_PresetBrowserTag::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto& p = ZRKPalette::get();
    const bool hovered = isHighlighted || isDown;
    // The press inverts the look: off and down gives the on colours, on and down the off colours.
    const bool looksOn = owner->getToggleState() != isDown;
    const auto fill = looksOn ? (hovered ? onOverColour : onColour) : (hovered ? offOverColour : offColour);
    const auto textColour = looksOn ? p.grey2 : (hovered ? p.grey3 : p.grey7);

    g.setColour (fill);
    // A height of 20 gives a radius of 9.5, so the short ends become round.
    g.fillRoundedRectangle (ZRKButtonStyleGeometry::halfPixelInset (_width(), _height()), static_cast<float> (_height()) * 0.5f - 0.5f);
    _drawCentredText (g, textColour, font);
}
