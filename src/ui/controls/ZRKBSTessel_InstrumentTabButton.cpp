/*
 * Draws the icon and then the label in the same state colour, leaving the background untouched.
 * Only the label's width follows the button's size; the other positions are fixed.
 */
#include "ui/controls/ZRKBSTessel_InstrumentTabButton.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    const juce::Point<float> tesselInstrumentTabButtonIconCentre (16.0f, 15.0f);
    constexpr int textHeight = 31;
}

ZRKBSTessel_InstrumentTabButton::ZRKBSTessel_InstrumentTabButton (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey4, p.grey2, p.grey2, p.grey2);
    font = ZRKFonts::get().ui10;
}

void ZRKBSTessel_InstrumentTabButton::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto content = getStateColour (isHighlighted);
    icon.setColour (content);
    _drawIconCentredOn (g, icon, tesselInstrumentTabButtonIconCentre);
    g.setColour (content);
    g.setFont (font);
    // The box spans the full width, so the label is centred on the button, not on the space beside
    // the icon. Its middle lies at y 15.5 whatever the button's height.
    g.drawText (owner->getButtonText(), juce::Rectangle<int> (0, 0, _width(), textHeight), juce::Justification::centred, true);
}
