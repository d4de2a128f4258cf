/*
 * Draws a small ring with the button text beside it, both following toggle and hover but not the
 * press.
 */
#include "ui/controls/ZRKBS_MiniRadioWithText.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr int dotLeft = 1;
    constexpr int dotSize = 6;
    constexpr int miniRadioWithTextTextLeft = 12;
}

ZRKBS_MiniRadioWithText::ZRKBS_MiniRadioWithText (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey1, p.grey3, p.purple2, p.purple1);
    font = ZRKFonts::get().ui10;
}

void ZRKBS_MiniRadioWithText::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto colour = getStateColour (isHighlighted);
    // Both halves are integer divisions, which keeps the dot on whole pixels: a height of 15 gives
    // a top of 7 - 3 = 4.
    const juce::Rectangle<float> dot (dotLeft, static_cast<float> (_height() / 2 - dotSize / 2), dotSize, dotSize);
    g.setColour (colour);

    if (owner->getToggleState())
        g.fillEllipse (dot);

    // Drawn in both states, so an off button still shows an empty ring.
    g.drawEllipse (dot, 1.0f);
    g.setFont (font);
    g.drawText (owner->getButtonText(), juce::Rectangle<int> (miniRadioWithTextTextLeft, 0, _width() - miniRadioWithTextTextLeft, _height()), juce::Justification::centredLeft, true);
}
