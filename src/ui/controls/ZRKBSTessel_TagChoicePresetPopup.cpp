/*
 * Paints a pill with a label and a chevron from constant rectangles, and reports that same size
 * through getFixedSize. One colour, picked from the toggle and mouse states, serves both label and
 * chevron, while the background stays the same in every state.
 */
#include "ui/controls/ZRKBSTessel_TagChoicePresetPopup.h"

#include <cstring>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    /** An 11 x 7 chevron pointing down. */
    const char chevronSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="11" height="7" viewBox="0 0 11 7">)"
                              R"(<path d="M1 1 L5.5 5.5 L10 1" fill="none" stroke="#C9C9D2" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/></svg>)";

    const juce::Rectangle<int> pillSize (0, 0, 124, 30);
    // Half the pill's height of 30, which makes both ends full half circles.
    constexpr float pillCornerRadius = 15.0f;
    const juce::Rectangle<int> tesselTagChoicePresetPopupTextArea (11, 8, 91, 14);
    // Starts at x 102, where the text area (11 + 91) ends, and leaves 10 pixels to the pill's
    // right end.
    const juce::Rectangle<float> chevronArea (102.0f, 12.0f, 12.0f, 7.0f);
}

ZRKBSTessel_TagChoicePresetPopup::ZRKBSTessel_TagChoicePresetPopup (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton),
      chevronIcon (chevronSvg, std::strlen (chevronSvg))
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey4, p.grey2, p.grey2, p.grey4);
    font = ZRKFonts::get().ui10;
    // The chevron is an unfilled line, so the tint has to go to its stroke.
    chevronIcon.tintMode = ZRKSvgIcon::tintStroke;
    _attachDisabledShadow();
}

juce::Rectangle<int> ZRKBSTessel_TagChoicePresetPopup::getFixedSize()
{
    return pillSize;
}

void ZRKBSTessel_TagChoicePresetPopup::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    g.setColour (ZRKPalette::get().grey10);
    g.fillRoundedRectangle (getFixedSize().toFloat(), pillCornerRadius);

    // A press counts as hovering, so the colour doesn't fall back while the button is held down.
    const bool hovered = isHighlighted || isDown;
    const auto colour = owner->getToggleState() ? (hovered ? onOverColour : onColour) : (hovered ? offOverColour : offColour);
    g.setColour (colour);
    g.setFont (font);
    g.drawText (owner->getButtonText(), tesselTagChoicePresetPopupTextArea, juce::Justification::centredLeft, true);
    chevronIcon.setColour (colour);
    chevronIcon.drawWithin (g, chevronArea);
}
