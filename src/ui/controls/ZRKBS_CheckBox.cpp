/*
 * Paints a box at a fixed place near the top left, adds the check mark while on, and gives the
 * text the remaining width. The toggle and mouse states colour only the box; the text keeps one
 * colour.
 */
#include "ui/controls/ZRKBS_CheckBox.h"

#include <cstring>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    /** The check mark, 16 x 14. */
    const char checkMarkSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="14" viewBox="0 0 16 14">)"
                                R"(<path d="M2 7.5 L6 11.5 L14 2.5" fill="none" stroke="#F2F2F5" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";

    const juce::Rectangle<float> box (0.0f, 4.0f, 16.0f, 16.0f);
    constexpr float boxCornerRadius = 4.0f;
    // The box spans y 4 to 20 with its middle at 12, so the mark sits one pixel lower.
    const juce::Point<float> checkMarkCentre (8.0f, 13.0f);
    constexpr int textLeft = 24;
}

ZRKBS_CheckBox::ZRKBS_CheckBox (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    font = ZRKFonts::get().ui10;
    // The check mark takes the inherited icon's place, and paint draws it without tinting it.
    icon = ZRKSvgIcon (checkMarkSvg, std::strlen (checkMarkSvg));
}

void ZRKBS_CheckBox::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const bool hovered = isHighlighted || isDown;
    const bool on = owner->getToggleState();
    g.setColour (on ? (hovered ? onOverColour : onColour) : (hovered ? offOverColour : offColour));
    g.fillRoundedRectangle (box, boxCornerRadius);

    if (on)
        _drawIconCentredOn (g, icon, checkMarkCentre);

    g.setColour (ZRKPalette::get().grey1);
    g.setFont (font);
    // Buttons narrower than 24 pixels get an empty text area instead of a negative width.
    g.drawText (owner->getButtonText(), juce::Rectangle<int> (textLeft, 0, juce::jmax (_width() - textLeft, 0), _height()),
                juce::Justification::centredLeft, true);
}
