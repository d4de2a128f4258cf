/*
 * Paints the background first, from the owner's toggle state and the mouse hover, then the icon
 * and label over it in one shared foreground colour. The constructor fixes the colours and font,
 * while text, size and toggle state are read from the owner at each paint.
 */
#include "ui/controls/ZRKBSTessel_ContentPopupRow.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr float iconCentreX = 12.5f;

    /** Left edge and width reduction of the text area, with and without the icon. */
    constexpr int textLeftWithIcon = 25, textShrinkWithIcon = 45;
    // The reduction covers the left inset plus a right margin: in a row 200 wide, text runs from
    // 25 to 180 with an icon and from 7 to 181 without.
    constexpr int textLeftPlain = 7, textShrinkPlain = 26;
}

ZRKBSTessel_ContentPopupRow::ZRKBSTessel_ContentPopupRow (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey8.withAlpha (static_cast<juce::uint8> (0)), p.grey9, p.grey8, p.grey8);
    font = ZRKFonts::get().ui10;
    _attachDisabledShadow();
}

void ZRKBSTessel_ContentPopupRow::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();
    const auto w = _width();
    const auto h = _height();
    g.setFont (font);

    g.setColour (on ? (isHighlighted ? onOverColour : onColour) : (isHighlighted ? offOverColour : offColour));
    g.fillAll();

    // The outline marks hover only while off; a row that is on shows hover through its fill alone.
    if (! on && isHighlighted)
    {
        g.setColour (onColour);
        g.drawRect (0, 0, w, h, 1);
    }

    const auto foreground = on ? p.grey2 : p.grey4;
    icon.setColour (foreground);
    g.setColour (foreground);

    if (icon.svgData != nullptr)
    {
        _drawIconCentredOn (g, icon, { iconCentreX, static_cast<float> (h) * 0.5f });
        g.drawText (owner->getButtonText(), juce::Rectangle<int> (textLeftWithIcon, 0, w - textShrinkWithIcon, h), juce::Justification::centredLeft, true);
    }
    else
    {
        g.drawText (owner->getButtonText(), juce::Rectangle<int> (textLeftPlain, 0, w - textShrinkPlain, h), juce::Justification::centredLeft, true);
    }
}
